// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatabankBuilder.h"

#include "databank/DatabankSource.h"
#include "databank/FixedLists.h"
#include "databank/Scramble.h"
#include "databank/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace dbtool {
namespace {

using databanksource::Record;
using databanksource::Storage;
using databanksource::Table;

// A connection of its own for each file, gone again when the scope ends.
class Connection {
public:
    explicit Connection(const QString &path, bool readOnly)
        : m_name(QStringLiteral("simillon-dbtool-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            m_error = db.lastError().text();
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    const QString &error() const { return m_error; }

private:
    static inline int s_count = 0;
    QString m_name;
    QString m_error;
};

QString fieldName(const Table &table, int column)
{
    return QString::fromLatin1(table.columns[column].name);
}

QString where(const QString &path, const Table &table, const Record &record, int column)
{
    return QStringLiteral("%1:%2: record \"%3\", field %4")
        .arg(path)
        .arg(record.line)
        .arg(record.key(), fieldName(table, column));
}

QString storedForm(Storage storage, const QString &plain)
{
    switch (storage) {
    case Storage::Plain:
        return plain;
    case Storage::DescriptionCode:
        return textencoding::encodeDescription(plain);
    case Storage::AfflictionCode:
        return textencoding::encodeAffliction(plain);
    case Storage::Scrambled:
        return scramble::scramble(plain);
    }
    return plain;
}

QString plainForm(Storage storage, const QString &stored)
{
    switch (storage) {
    case Storage::Plain:
        return stored;
    case Storage::DescriptionCode:
        return textencoding::decodeDescription(stored);
    case Storage::AfflictionCode:
        return textencoding::decodeAffliction(stored);
    case Storage::Scrambled:
        return scramble::scramble(stored);
    }
    return stored;
}

// The stored rows of `records`, or nothing when a value cannot be stored so that it reads
// back as written.
std::optional<QList<QStringList>> storedRows(
    const QString &path, const Table &table, const QList<Record> &records, Outcome &outcome)
{
    QList<QStringList> rows;
    const int before = int(outcome.errors.size());
    for (const Record &record : records) {
        QStringList row;
        for (int column = 0; column < int(table.columns.size()); ++column) {
            const Storage storage = table.columns[column].storage;
            const QString &plain = record.values[column];
            if (storage == Storage::DescriptionCode || storage == Storage::AfflictionCode) {
                const QString problem = databanksource::encodedTextProblem(plain);
                if (!problem.isEmpty()) {
                    outcome.errors += where(path, table, record, column) + QLatin1String(": ") + problem;
                    row += QString();
                    continue;
                }
            }
            if (storage == Storage::Scrambled) {
                if (plain.contains(QLatin1Char('\n'))) {
                    outcome.errors += where(path, table, record, column) + QLatin1String(": a name is one line");
                    row += QString();
                    continue;
                }
                const scramble::Check check = scramble::check(plain);
                if (check.problem != scramble::Problem::None) {
                    outcome.errors
                        += where(path, table, record, column) + QLatin1String(": ") + scramble::describe(check);
                    row += QString();
                    continue;
                }
            }
            const QString stored = storedForm(storage, plain);
            if (plainForm(storage, stored) != plain)
                outcome.errors += where(path, table, record, column)
                    + QLatin1String(": the stored form does not read back as the source text");
            row += stored;
        }
        rows += row;
    }
    if (outcome.errors.size() > before)
        return std::nullopt;
    return rows;
}

void warnAboutKeys(const QString &path, const QList<Record> &records, Outcome &outcome)
{
    QHash<QString, int> seen;
    for (const Record &record : records) {
        const QString folded = record.key().toCaseFolded();
        if (seen.contains(folded))
            outcome.warnings += QStringLiteral("%1:%2: key \"%3\" already used at line %4; "
                                               "finds meet the first")
                                    .arg(path)
                                    .arg(record.line)
                                    .arg(record.key())
                                    .arg(seen.value(folded));
        else
            seen.insert(folded, record.line);
        if (record.key().contains(QLatin1Char('\'')))
            outcome.warnings += QStringLiteral("%1:%2: key \"%3\" holds an apostrophe, which "
                                               "breaks the finds by name")
                                    .arg(path)
                                    .arg(record.line)
                                    .arg(record.key());
    }
}

// Writes a new databank file beside `finalPath` and renames it into place.
struct PendingFile {
    QString temporaryPath;
    QString finalPath;
};

std::optional<PendingFile> writeDatabank(
    const Table &table, const QList<QStringList> &rows, const QString &outDir, Outcome &outcome)
{
    const QString finalPath = QDir(outDir).filePath(QLatin1String(table.databankFile));
    QTemporaryFile reserve(finalPath + QLatin1String(".XXXXXX"));
    if (!reserve.open()) {
        outcome.errors += QStringLiteral("%1: cannot create a file: %2").arg(finalPath, reserve.errorString());
        return std::nullopt;
    }
    reserve.setAutoRemove(false);
    // A temporary file is private to its owner; the databank is an ordinary file.
    reserve.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString temporaryPath = reserve.fileName();
    reserve.close();

    auto failWith = [&](const QString &what) {
        outcome.errors += QStringLiteral("%1: %2").arg(finalPath, what);
        QFile::remove(temporaryPath);
        return std::nullopt;
    };

    {
        Connection connection(temporaryPath, false);
        if (!connection.error().isEmpty())
            return failWith(connection.error());
        QSqlDatabase db = connection.db();
        QSqlQuery query(db);
        if (!query.exec(databankschema::createTableSql(table)))
            return failWith(query.lastError().text());
        if (!db.transaction())
            return failWith(db.lastError().text());
        if (!query.prepare(databankschema::insertSql(table)))
            return failWith(query.lastError().text());
        for (const QStringList &row : rows) {
            // An empty field is stored as '', never NULL: Qt binds a null text as NULL.
            for (int i = 0; i < row.size(); ++i)
                query.bindValue(i, row[i].isNull() ? QStringLiteral("") : row[i]);
            if (!query.exec())
                return failWith(query.lastError().text());
        }
        query.finish();
        if (!db.commit())
            return failWith(db.lastError().text());
    }
    return PendingFile { temporaryPath, finalPath };
}

// The stored rows of a databank file, by column, in the order they were written.
std::optional<QList<QStringList>> readDatabank(const Table &table, const QString &path, Outcome &outcome)
{
    if (!QFileInfo(path).isFile()) {
        outcome.errors += QStringLiteral("%1: no such databank file").arg(path);
        return std::nullopt;
    }
    Connection connection(path, true);
    if (!connection.error().isEmpty()) {
        outcome.errors += QStringLiteral("%1: %2").arg(path, connection.error());
        return std::nullopt;
    }
    QStringList quoted;
    for (const QString &name : table.columnNames())
        quoted += QStringLiteral("\"%1\"").arg(name);
    QSqlQuery query(connection.db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                        .arg(quoted.join(QLatin1String(", ")), QLatin1String(table.tableName)))) {
        outcome.errors += QStringLiteral("%1: %2").arg(path, query.lastError().text());
        return std::nullopt;
    }
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < int(table.columns.size()); ++i)
            row += query.value(i).toString(); // NULL reads as empty
        rows += row;
    }
    return rows;
}

std::optional<QList<Record>> readPlainRecords(const Table &table, const QString &databankDir, Outcome &outcome)
{
    const QString path = QDir(databankDir).filePath(QLatin1String(table.databankFile));
    const auto rows = readDatabank(table, path, outcome);
    if (!rows)
        return std::nullopt;
    QList<Record> records;
    for (const QStringList &row : *rows) {
        Record record;
        for (int column = 0; column < row.size(); ++column)
            record.values += plainForm(table.columns[column].storage, row[column]);
        records += record;
    }
    return records;
}

bool writeFile(const QString &path, const QByteArray &bytes, Outcome &outcome)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        outcome.errors += QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

struct Alias {
    QString alias;
    QString remedy;
    int line = 0;
};

// The aliases of `path`; an error names the line of a row that cannot stand.
QList<Alias> readAliases(
    const QString &path, const QList<Record> &remedies, const QString &remedySource, Outcome &outcome)
{
    QStringList errors;
    const auto rows = readTsv(path, { QStringLiteral("alias"), QStringLiteral("remedy") }, false, &errors);
    outcome.errors += errors;
    if (!rows)
        return {};
    QHash<QString, const Record *> records;
    for (const Record &record : remedies)
        records.insert(nameKey(record.key()), &record);
    QHash<QString, int> aliasLines;
    for (const TsvRow &row : *rows)
        aliasLines.insert(nameKey(row.cells.value(0)), row.line);

    QList<Alias> aliases;
    QHash<QString, std::pair<int, QString>> seen; // alias -> its first line and remedy
    for (const TsvRow &row : *rows) {
        const Alias alias { row.cells.value(0), row.cells.value(1), row.line };
        const QString where = QStringLiteral("%1:%2: alias \"%3\"").arg(path).arg(row.line).arg(alias.alias);
        const int before = int(outcome.errors.size());
        if (alias.alias.isEmpty() || alias.remedy.isEmpty()) {
            outcome.errors
                += QStringLiteral("%1:%2: a row is an alias, a tab and the remedy it names").arg(path).arg(row.line);
            continue;
        }
        if (alias.alias != alias.alias.trimmed() || alias.remedy != alias.remedy.trimmed())
            outcome.errors += where + QLatin1String(": blanks at the start or end of a name");
        const QString reason = databanksource::unwritableReason(alias.alias, true);
        if (!reason.isEmpty())
            outcome.errors += where + QLatin1String(": ") + reason;
        if (seen.contains(nameKey(alias.alias))) {
            // The same row twice is harmless; two remedies for one alias are not.
            const auto &[line, remedy] = seen.value(nameKey(alias.alias));
            if (nameKey(remedy) != nameKey(alias.remedy))
                outcome.errors
                    += where + QStringLiteral(": already an alias of \"%1\" at line %2").arg(remedy).arg(line);
            continue;
        }
        if (const Record *own = records.value(nameKey(alias.alias)))
            outcome.errors += where
                + QStringLiteral(": has a record of its own (%1:%2); keep one of the two")
                      .arg(remedySource)
                      .arg(own->line);
        if (aliasLines.contains(nameKey(alias.remedy)))
            outcome.errors += where
                + QStringLiteral(": \"%1\" is itself an alias (line %2); name the remedy")
                      .arg(alias.remedy)
                      .arg(aliasLines.value(nameKey(alias.remedy)));
        else if (!records.contains(nameKey(alias.remedy)))
            outcome.errors += where + QStringLiteral(": \"%1\" names no remedy record").arg(alias.remedy);
        seen.insert(nameKey(alias.alias), { row.line, alias.remedy });
        if (outcome.errors.size() == before)
            aliases += alias;
    }
    return aliases;
}

// The remedy records with a record for each alias, each placed where its name falls in
// alphabetical order, so that a record a dump writes in full lands where it belongs.
QList<Record> withAliasRecords(const QList<Record> &remedies, const QList<Alias> &aliases)
{
    QList<Record> records = remedies;
    for (const Alias &alias : aliases) {
        const Record *remedy = nullptr;
        for (const Record &record : remedies) {
            if (nameKey(record.key()) == nameKey(alias.remedy))
                remedy = &record;
        }
        Record record = *remedy;
        record.values[0] = alias.alias;
        record.line = 0;
        qsizetype at = 0;
        while (at < records.size() && QString::compare(records[at].key(), alias.alias, Qt::CaseInsensitive) <= 0)
            ++at;
        records.insert(at, record);
    }
    return records;
}

QString defaultAliases(const QString &remedySource)
{
    const QString path = QFileInfo(remedySource).dir().filePath(QStringLiteral("remedy-aliases.tsv"));
    return QFileInfo::exists(path) ? path : QString();
}

std::optional<std::pair<QList<Record>, QList<Record>>> readBothDatabanks(const QString &databankDir, Outcome &outcome)
{
    const auto remedies = readPlainRecords(databanksource::remedyTable(), databankDir, outcome);
    const auto afflictions = readPlainRecords(databanksource::afflictionTable(), databankDir, outcome);
    if (!remedies || !afflictions)
        return std::nullopt;
    return std::pair { *remedies, *afflictions };
}

// The remedy records without the alias records that still hold their remedy's content.
QList<Record> withoutAliasRecords(const QList<Record> &records, const QString &aliasesPath, Outcome &outcome)
{
    QStringList errors;
    const auto rows = readTsv(aliasesPath, { QStringLiteral("alias"), QStringLiteral("remedy") }, false, &errors);
    outcome.errors += errors;
    if (!rows)
        return records;
    QHash<QString, QString> remedyOf;
    for (const TsvRow &row : *rows)
        remedyOf.insert(nameKey(row.cells.value(0)), row.cells.value(1));
    QList<Record> kept;
    for (const Record &record : records) {
        const auto alias = remedyOf.constFind(nameKey(record.key()));
        if (alias == remedyOf.cend()) {
            kept += record;
            continue;
        }
        const Record *remedy = nullptr;
        for (const Record &candidate : records) {
            if (nameKey(candidate.key()) == nameKey(*alias))
                remedy = &candidate;
        }
        if (remedy && remedy->values.mid(1) == record.values.mid(1))
            continue;
        outcome.warnings += QStringLiteral("record \"%1\" is an alias of \"%2\" (%3) but its content differs; "
                                           "written in full so that no edit is lost: carry the change over to "
                                           "\"%2\" or take the alias out of %3")
                                .arg(record.key(), *alias, aliasesPath);
        kept += record;
    }
    return kept;
}

} // namespace

Outcome build(
    const QString &remedySource, const QString &afflictionSource, const QString &outDir, const QString &aliasesPath)
{
    Outcome outcome;
    struct Input {
        const Table &table;
        QString path;
        QList<QStringList> rows;
    };
    QList<Input> inputs { { databanksource::remedyTable(), remedySource, {} },
        { databanksource::afflictionTable(), afflictionSource, {} } };
    for (Input &input : inputs) {
        QFile file(input.path);
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.errors += QStringLiteral("%1: cannot read: %2").arg(input.path, file.errorString());
            continue;
        }
        const QByteArray bytes = file.readAll();
        const auto parsed = databanksource::parse(bytes, input.table, input.path);
        if (!parsed.ok()) {
            outcome.errors += parsed.error->toString();
            continue;
        }
        // The parser admits only what the writer makes; this guards the promise that a
        // dump of the built file gives this very file back.
        if (databanksource::write(parsed.records, input.table) != bytes) {
            outcome.errors += QStringLiteral("%1: not in the canonical source form").arg(input.path);
            continue;
        }
        QList<Record> records = parsed.records;
        if (&input.table == &databanksource::remedyTable()) {
            const QString aliases = aliasesPath.isEmpty() ? defaultAliases(remedySource) : aliasesPath;
            if (!aliases.isEmpty()) {
                const int before = int(outcome.errors.size());
                const QList<Alias> read = readAliases(aliases, records, input.path, outcome);
                if (outcome.errors.size() > before)
                    continue;
                records = withAliasRecords(records, read);
            }
        }
        warnAboutKeys(input.path, records, outcome);
        if (const auto rows = storedRows(input.path, input.table, records, outcome))
            input.rows = *rows;
    }
    if (!outcome.ok())
        return outcome;

    if (!QDir().mkpath(outDir)) {
        outcome.errors += QStringLiteral("%1: cannot create the folder").arg(outDir);
        return outcome;
    }
    QList<PendingFile> pending;
    for (const Input &input : inputs) {
        const auto file = writeDatabank(input.table, input.rows, outDir, outcome);
        if (!file)
            break;
        pending += *file;
    }
    if (!outcome.ok()) {
        for (const PendingFile &file : pending)
            QFile::remove(file.temporaryPath);
        return outcome;
    }
    for (const PendingFile &file : pending) {
        // rename() replaces the old file in one step, so readers see the old or the new.
        if (std::rename(
                QFile::encodeName(file.temporaryPath).constData(), QFile::encodeName(file.finalPath).constData())
            != 0) {
            outcome.errors += QStringLiteral("%1: cannot move the new databank into place").arg(file.finalPath);
            QFile::remove(file.temporaryPath);
        }
    }
    return outcome;
}

Outcome dump(const QString &databankDir, const QString &outDir, const QString &aliasesPath)
{
    Outcome outcome;
    QList<std::pair<QString, QByteArray>> files;
    for (const Table *table : { &databanksource::remedyTable(), &databanksource::afflictionTable() }) {
        auto records = readPlainRecords(*table, databankDir, outcome);
        if (!records)
            continue;
        bool normalised = false;
        for (int r = 0; r < records->size(); ++r) {
            Record &record = (*records)[r];
            for (int column = 0; column < record.values.size(); ++column) {
                QString &value = record.values[column];
                if (value.contains(QLatin1Char('\r'))) {
                    value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                    value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                    normalised = true;
                }
                const QString reason = databanksource::unwritableReason(value, column == 0);
                if (!reason.isEmpty())
                    outcome.errors += QStringLiteral("%1: record %2 \"%3\", field %4: %5")
                                          .arg(QLatin1String(table->databankFile))
                                          .arg(r + 1)
                                          .arg(record.values[0], fieldName(*table, column), reason);
            }
        }
        if (normalised)
            outcome.warnings
                += QStringLiteral("%1: CR line ends in values written as LF").arg(QLatin1String(table->databankFile));
        if (table == &databanksource::remedyTable() && !aliasesPath.isEmpty())
            *records = withoutAliasRecords(*records, aliasesPath, outcome);
        files += { QDir(outDir).filePath(QLatin1String(table->sourceFile)), databanksource::write(*records, *table) };
    }
    if (!outcome.ok())
        return outcome;
    if (!QDir().mkpath(outDir)) {
        outcome.errors += QStringLiteral("%1: cannot create the folder").arg(outDir);
        return outcome;
    }
    for (const auto &[path, bytes] : files)
        writeFile(path, bytes, outcome);
    return outcome;
}

std::optional<ContentReport> checkDatabanks(const QString &databankDir, const ContentFiles &files, Outcome &outcome)
{
    const auto databanks = readBothDatabanks(databankDir, outcome);
    if (!databanks)
        return std::nullopt;
    return checkContent(databanks->first, databanks->second, files);
}

Outcome check(const QString &databankDir, const ContentFiles &files)
{
    Outcome outcome;
    const auto databanks = readBothDatabanks(databankDir, outcome);
    if (!databanks)
        return outcome;
    const auto &[remedies, afflictions] = *databanks;
    const ContentReport report = checkContent(remedies, afflictions, files);

    QString listError;
    const QStringList listNames = fixedlists::loadNameList(files.remedyNames, &listError);
    QStringList unlisted;
    for (const Record &record : remedies) {
        const bool listed = std::any_of(listNames.begin(), listNames.end(),
            [&](const QString &name) { return nameKey(name) == nameKey(record.key()); });
        if (!listed)
            unlisted += QStringLiteral("  ") + record.key();
    }

    outcome.report += QStringLiteral("%1 remedy records, %2 afflictions records, %3 names still to write")
                          .arg(remedies.size())
                          .arg(afflictions.size())
                          .arg(report.gaps.size());
    for (const CheckKind kind : checkKinds()) {
        const QStringList faults = report.faultsOf(kind);
        outcome.report += QStringLiteral("%1: %2").arg(checkKindTitle(kind)).arg(faults.size());
        for (const QString &fault : faults)
            outcome.report += QStringLiteral("  ") + fault;
        if (!faults.isEmpty())
            outcome.errors += QStringLiteral("%1 (%2), first: %3")
                                  .arg(checkKindTitle(kind))
                                  .arg(faults.size())
                                  .arg(faults.first());
    }
    outcome.report += QStringLiteral("Remedy records whose name is not listed: %1").arg(unlisted.size());
    outcome.report += unlisted;
    outcome.warnings += report.notes;
    return outcome;
}

Outcome gaps(const QString &databankDir, const ContentFiles &files, QStringList *missing)
{
    Outcome outcome;
    missing->clear();
    const auto databanks = readBothDatabanks(databankDir, outcome);
    if (!databanks)
        return outcome;
    const ContentReport report = checkContent(databanks->first, databanks->second, files);
    for (const QString &error : report.faultsOf(CheckKind::Files))
        outcome.errors += error;
    *missing = report.gaps;
    return outcome;
}

Outcome writeGaps(const QString &databankDir, const ContentFiles &files, const QString &outPath)
{
    QStringList missing;
    Outcome outcome = gaps(databankDir, files, &missing);
    if (!outcome.ok())
        return outcome;
    if (outPath.isEmpty()) {
        outcome.report += missing;
        return outcome;
    }
    QByteArray bytes;
    for (const QString &name : missing) {
        // Same quoting rule as the list files, so blanks at a name's end survive.
        const bool quote = name != name.trimmed();
        bytes += (quote ? QLatin1Char('"') + name + QLatin1Char('"') : name).toUtf8() + '\n';
    }
    writeFile(outPath, bytes, outcome);
    outcome.report += QStringLiteral("%1: %2 names and keys").arg(outPath).arg(missing.size());
    return outcome;
}

} // namespace dbtool
