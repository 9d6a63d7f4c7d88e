// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Parts of the program that are loaded when they are first needed, not at start-up:
// the SQLite access of the databanks ("simillon-sqlite") and printing
// ("simillon-printing"). Each is a shared library of its own that carries the Qt
// module it needs, so that a start which shows the main menu loads neither. A module is
// looked for beside the program, in the installed program's library folder, and, for
// the tests, benches and tools that lie in folders below the build folder, there.
namespace modules {

// The version of the parts' entry points, which every part tells through its function
// simillon_part_abi(): a part built for another version is refused, never called.
// Raise it whenever an entry point or an interface behind one changes.
constexpr int PartsAbi = 1;

// The entry point `symbol` of the module `name`, which is loaded once and stays; null
// when the module cannot be found or lacks the entry point, with the reason in `error`.
QFunctionPointer resolve(const char *name, const char *symbol, QString *error = nullptr);

// Looks in these folders only, guarded as the installed library folder is, for modules
// not loaded yet; empty: the usual folders.
void setFoldersForTesting(const QStringList &folders);

} // namespace modules
