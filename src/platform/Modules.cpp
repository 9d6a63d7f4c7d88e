// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#ifndef SIMILLON_MODULES_FROM_PROGRAM
#define SIMILLON_MODULES_FROM_PROGRAM "../lib/simillon"
#endif

namespace modules {
namespace {

QStringList &foldersForTesting()
{
    static QStringList folders;
    return folders;
}

// The folders a module is looked for in, in order: the program's own folder and, for an
// installed program, its library folder; and for the tests, benches and tools of the
// build folder, which lie in folders below it, the build folder. Never a folder above
// the program's otherwise: a copy of the program in a download folder must not load
// whatever lies one level up.
QStringList folders()
{
    if (!foldersForTesting().isEmpty())
        return foldersForTesting();
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList found { program.path(),
        QDir::cleanPath(program.filePath(QStringLiteral(SIMILLON_MODULES_FROM_PROGRAM))) };
#ifdef SIMILLON_BUILD_FOLDER
    const QString build = QDir::cleanPath(QStringLiteral(SIMILLON_BUILD_FOLDER));
    if (program.path().startsWith(build + u'/'))
        found << build;
#endif
    return found;
}

} // namespace

QFunctionPointer resolve(const char *name, const char *symbol, QString *error)
{
    static QMutex mutex;
    static QHash<QByteArray, QLibrary *> loaded; // kept for the program's life
    const QMutexLocker lock(&mutex);
    const QByteArray key(name);
    QLibrary *library = loaded.value(key);
    if (!library) {
        const QString file = QStringLiteral("lib%1.so").arg(QLatin1StringView(name));
        QString reason = QStringLiteral("the program part %1 is missing").arg(file);
        for (const QString &folder : folders()) {
            const QString path = QDir(folder).filePath(file);
            if (!QFile::exists(path))
                continue;
            auto *candidate = new QLibrary(path);
            if (candidate->load()) {
                library = candidate;
                break;
            }
            reason = QStringLiteral("the program part %1 does not load (%2)").arg(path, candidate->errorString());
            delete candidate;
        }
        if (!library) {
            if (error)
                *error = reason;
            return nullptr;
        }
        loaded.insert(key, library);
    }
    const QFunctionPointer entry = library->resolve(symbol);
    if (!entry && error)
        *error = QStringLiteral("the program part %1 lacks %2").arg(library->fileName(), QLatin1StringView(symbol));
    return entry;
}

void setFoldersForTesting(const QStringList &folders)
{
    foldersForTesting() = folders;
}

} // namespace modules
