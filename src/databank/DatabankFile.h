// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// The SQLite file behind a record cursor. The program reaches SQLite through Qt's SQL
// module only here, in the module "simillon-sqlite" (see Modules.h), which is loaded
// when the first databank is opened. Every failure is told by its reason in the user's
// terms ("it is locked by another program"); an empty reason is success.
namespace databankfile {

// One table read whole.
struct Table {
    QString name; // as the file spells it
    QString key; // the key field, as the file spells it
    QStringList fields; // in table order
    std::vector<std::vector<QString>> columns; // [field][row]
    std::vector<qint64> rowids; // [row]
};

class File {
public:
    virtual ~File() = default;
    // Adds a record to `table` with a value for each of its `fields`, in that order; its
    // rowid goes to `rowid`.
    virtual QString insert(
        const QString &table, const QStringList &fields, const std::vector<QString> &values, qint64 *rowid)
        = 0;
    // Writes the given fields (by their index in `fields`) of the record `rowid`, all
    // or nothing.
    virtual QString update(const QString &table, const QStringList &fields, qint64 rowid,
        const std::vector<std::pair<int, QString>> &values)
        = 0;
    // The SQL connection of this file, unique to it (for the tests that hold the file
    // the way another program would).
    virtual QString connectionName() const = 0;
};

// Opens the existing file `path` and reads the table named `table` (any letter case)
// in one snapshot, ordered by `key` (letter case ignored as SQLite's NOCASE does, then
// by rowid). `required` are the fields it must have. Null with the reason when the file
// cannot be opened or read; `partFault` tells when the fault lies with the SQLite part,
// not the file.
std::unique_ptr<File> open(const QString &path, const QString &table, const QString &key, const QStringList &required,
    Table *read, QString *reason, bool *partFault);

} // namespace databankfile

// The module's entry point, found by name.
using SimillonOpenDatabankFile = databankfile::File *(*)(const QString &path, const QString &table, const QString &key,
    const QStringList &required, databankfile::Table *read, QString *reason);
