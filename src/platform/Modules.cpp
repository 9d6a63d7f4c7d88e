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

// The folders a module is looked for in, in order.
QStringList folders()
{
    if (!foldersForTesting().isEmpty())
        return foldersForTesting();
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList found;
    for (const char *relative : { ".", SIMILLON_MODULES_FROM_PROGRAM, "..", "../.." })
        found << QDir::cleanPath(program.filePath(QString::fromUtf8(relative)));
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
