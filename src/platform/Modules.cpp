// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <memory>
#include <unistd.h>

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

struct Folder {
    QString path;
    // Only when neither the folder nor the part can be changed by anyone but root or
    // the user running the program.
    bool guarded = false;
};

// The folders a module is looked for in, in order: the program's own folder (whoever
// can write there can change the program itself); the installed program's library
// folder, guarded, since for a copy of the program elsewhere it may lie in a folder
// anyone can write to (below /tmp); and, for the tests, benches and tools below the
// build folder, the build folder.
QList<Folder> folders()
{
    QList<Folder> found;
    if (!foldersForTesting().isEmpty()) {
        for (const QString &folder : foldersForTesting())
            found.append({ folder, true });
        return found;
    }
    const QDir program(QCoreApplication::applicationDirPath());
    found.append({ program.path() });
    found.append({ QDir::cleanPath(program.filePath(QStringLiteral(SIMILLON_MODULES_FROM_PROGRAM))), true });
#ifdef SIMILLON_BUILD_FOLDER
    const QString build = QFileInfo(QStringLiteral(SIMILLON_BUILD_FOLDER)).canonicalFilePath();
    if (!build.isEmpty() && QFileInfo(program.path()).canonicalFilePath().startsWith(build + u'/'))
        found.append({ build });
#endif
    return found;
}

bool safe(const QFileInfo &info)
{
    const uint owner = info.ownerId();
    const bool ownedWell = owner == 0 || owner == uint(getuid());
    return ownedWell && !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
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
        for (const Folder &folder : folders()) {
            const QString path = QDir(folder.path).filePath(file);
            if (!QFile::exists(path))
                continue;
            if (folder.guarded && !(safe(QFileInfo(folder.path)) && safe(QFileInfo(path)))) {
                reason = QStringLiteral("the program part %1 is not used: others than you may change it").arg(path);
                continue;
            }
            auto candidate = std::make_unique<QLibrary>(path);
            // Every symbol it needs is bound now: a part that lacks one fails here, with
            // a reason, not later in the middle of its work.
            candidate->setLoadHints(QLibrary::ResolveAllSymbolsHint);
            if (!candidate->load()) {
                reason = QStringLiteral("the program part %1 does not load (%2)").arg(path, candidate->errorString());
                continue;
            }
            const auto abi = reinterpret_cast<int (*)()>(candidate->resolve("simillon_part_abi"));
            if (!abi || abi() != PartsAbi) {
                reason = QStringLiteral("the program part %1 belongs to another version of the program").arg(path);
                candidate->unload();
                continue;
            }
            library = candidate.release();
            break;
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
