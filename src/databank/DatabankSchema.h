// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// The two databank tables, defined once: their names, their fields in column order and
// how each field is kept in the file. The databank tool, the source format, the test
// fixtures and the benchmarks all lay out their SQLite tables from these definitions.
namespace databankschema {

// How a field is kept in the databank file.
enum class Storage {
    Plain,
    DescriptionCode, // the remedy profile table
    AfflictionCode, // the afflictions table
    Scrambled, // position scrambling of the name fields
};

struct Field {
    const char *name;
    Storage storage;
};

struct Table {
    const char *tableName; // the table inside the databank file
    const char *sourceFile; // e.g. "Homeopathy.txt"
    const char *databankFile; // e.g. "Homeopathy.mdb"
    const char *header; // line 1 of the source
    std::span<const Field> columns; // in the databank's column order; [0] is the key
    std::span<const int> sourceOrder; // column indexes in the order the source lists them

    // The column index of `name`, or -1.
    int columnIndex(QStringView name) const;
    QStringList columnNames() const;
};

const Table &remedyTable();
const Table &afflictionTable();
// The table called `tableName` (capital or small letters alike), or null.
const Table *tableNamed(QStringView tableName);

// The afflictions' slot fields: "HomeoName", "CommonName" or "Sympt" and the slot, 1 to 7.
inline constexpr int kSlots = 7;
QString slotField(const char *stem, int slot);

// A table or field name quoted for SQL, any double quote in it doubled. Inline: the
// SQLite part, which links only Qt, quotes its names with it too.
inline QString quotedName(QString name)
{
    name.replace(u'"', QStringLiteral("\"\""));
    return u'"' + name + u'"';
}

// Every field is TEXT NOT NULL DEFAULT '': an empty field is '', never NULL.
QString createTableSql(const QString &tableName, const QStringList &fields);
QString createTableSql(const Table &table);
// INSERT with one "?" per field, in the order given.
QString insertSql(const QString &tableName, const QStringList &fields);
QString insertSql(const Table &table);

} // namespace databankschema
