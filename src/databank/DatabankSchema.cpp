// SPDX-License-Identifier: GPL-3.0-or-later
#include "databank/DatabankSchema.h"

#include <array>

namespace databankschema {
namespace {

using enum Storage;

constexpr std::array<Field, 26> kRemedyColumns { {
    { "HomeoName", Plain },
    { "English", Plain },
    { "Affliction", AfflictionCode },
    { "Description", DescriptionCode },
    { "Modalities", Plain },
    { "Abdomen", Plain },
    { "Mind", Plain },
    { "Skin", Plain },
    { "Fever", Plain },
    { "Circulatory", Plain },
    { "Pain", Plain },
    { "Throat", Plain },
    { "Back", Plain },
    { "Eyes", Plain },
    { "Ears", Plain },
    { "Face", Plain },
    { "Mouth", Plain },
    { "Nose", Plain },
    { "Respiratory", Plain },
    { "Female", Plain },
    { "Male", Plain },
    { "Urine", Plain },
    { "Extremities", Plain },
    { "Stool", Plain },
    { "Additional", Plain },
    { "Potency", Plain },
} };

constexpr auto kRemedySourceOrder = [] {
    std::array<int, 26> order {};
    for (int i = 0; i < 26; ++i)
        order[i] = i;
    return order;
}();

constexpr std::array<Field, 22> kAfflictionColumns { {
    { "Affliction", Plain },
    { "HomeoName1", Scrambled },
    { "HomeoName2", Scrambled },
    { "HomeoName3", Scrambled },
    { "HomeoName4", Scrambled },
    { "HomeoName5", Scrambled },
    { "HomeoName6", Scrambled },
    { "HomeoName7", Scrambled },
    { "CommonName1", Scrambled },
    { "CommonName2", Scrambled },
    { "CommonName3", Scrambled },
    { "CommonName4", Scrambled },
    { "CommonName5", Scrambled },
    { "CommonName6", Scrambled },
    { "CommonName7", Scrambled },
    { "Sympt1", Plain },
    { "Sympt2", Plain },
    { "Sympt3", Plain },
    { "Sympt4", Plain },
    { "Sympt5", Plain },
    { "Sympt6", Plain },
    { "Sympt7", Plain },
} };

// The source reads slot by slot: remedy, common name, symptoms.
constexpr auto kAfflictionSourceOrder = [] {
    std::array<int, 22> order {};
    for (int slot = 0; slot < kSlots; ++slot) {
        order[1 + 3 * slot] = 1 + slot;
        order[2 + 3 * slot] = 8 + slot;
        order[3 + 3 * slot] = 15 + slot;
    }
    return order;
}();

const Table kRemedyTable { "Homeopathy", "Homeopathy.txt", "Homeopathy.mdb",
    "# Simillon remedy databank source (table Homeopathy). One record per \"## \" heading.", kRemedyColumns,
    kRemedySourceOrder };

const Table kAfflictionTable { "HomeoAffliction", "HomeoAfflictions.txt", "HomeoAfflictions.mdb",
    "# Simillon afflictions databank source (table HomeoAffliction). One record per \"## \" "
    "heading.",
    kAfflictionColumns, kAfflictionSourceOrder };

} // namespace

int Table::columnIndex(QStringView name) const
{
    for (int i = 0; i < int(columns.size()); ++i) {
        if (name == QLatin1String(columns[i].name))
            return i;
    }
    return -1;
}

QStringList Table::columnNames() const
{
    QStringList names;
    for (const Field &field : columns)
        names += QString::fromLatin1(field.name);
    return names;
}

const Table &remedyTable()
{
    return kRemedyTable;
}
const Table &afflictionTable()
{
    return kAfflictionTable;
}

const Table *tableNamed(QStringView tableName)
{
    for (const Table *table : { &kRemedyTable, &kAfflictionTable }) {
        if (tableName.compare(QLatin1String(table->tableName), Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

QString slotField(const char *stem, int slot)
{
    return QLatin1String(stem) + QString::number(slot);
}

QString createTableSql(const QString &tableName, const QStringList &fields)
{
    QStringList columns;
    for (const QString &field : fields)
        columns += quotedName(field) + QLatin1String(" TEXT NOT NULL DEFAULT ''");
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(tableName), columns.join(QLatin1String(", ")));
}

QString createTableSql(const Table &table)
{
    return createTableSql(QLatin1String(table.tableName), table.columnNames());
}

QString insertSql(const QString &tableName, const QStringList &fields)
{
    QStringList quoted;
    QStringList marks;
    for (const QString &field : fields) {
        quoted += quotedName(field);
        marks += QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quotedName(tableName), quoted.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
}

QString insertSql(const Table &table)
{
    return insertSql(QLatin1String(table.tableName), table.columnNames());
}

} // namespace databankschema
