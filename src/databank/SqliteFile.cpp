// SPDX-License-Identifier: GPL-3.0-or-later
// The module "simillon-sqlite": a databank file read and written through Qt's SQL module
// and its SQLite driver (see DatabankFile.h).
#include "databank/DatabankFile.h"
#include "databank/DatabankSchema.h"
#include "platform/Modules.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <atomic>

namespace {

// How long a read or write waits for another program's lock before it gives up.
constexpr int BusyTimeoutMs = 1000;

// The SQLite result code behind a failed statement, told in the user's terms.
QString describe(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    if (ok) {
        switch (code) {
        case 5: // SQLITE_BUSY
        case 6: // SQLITE_LOCKED
            return QStringLiteral("it is locked by another program");
        case 11: // SQLITE_CORRUPT
            return QStringLiteral("the file is damaged (%1)").arg(error.databaseText());
        case 14: // SQLITE_CANTOPEN
            return QStringLiteral("the program may not read it, or its folder is not reachable");
        case 26: // SQLITE_NOTADB
            return QStringLiteral("the file is not a databank");
        case 8: // SQLITE_READONLY
            return QStringLiteral("the file cannot be written (%1)").arg(error.databaseText());
        default:
            break;
        }
    }
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("an unknown error occurred") : text;
}

// An empty text, never SQL NULL: the columns are NOT NULL and an empty QString
// would otherwise be bound as NULL.
QVariant bound(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

std::atomic<int> g_connections { 0 };

class SqliteFile final : public databankfile::File {
public:
    explicit SqliteFile(QString connection)
        : m_connection(std::move(connection))
    {
    }

    ~SqliteFile() override
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }

    // Reads the table; an empty reason on success. Every handle on the connection
    // lives in here, so that the connection can be removed cleanly when the file is
    // refused.
    QString read(const QFileInfo &file, const QString &wantedTable, const QString &wantedKey,
        const QStringList &required, databankfile::Table *out)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        if (!db.isValid())
            return QStringLiteral("the SQLite driver is missing");
        // mode=rw: SQLite itself refuses to create a file that is not there, even if it
        // vanished after the caller's check.
        QUrl uri = QUrl::fromLocalFile(file.absoluteFilePath());
        uri.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (!db.open())
            return describe(db.lastError());

        QSqlQuery tables(db);
        tables.setForwardOnly(true);
        if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            return describe(tables.lastError());
        QString table;
        while (tables.next()) {
            const QString name = tables.value(0).toString();
            if (name.compare(wantedTable, Qt::CaseInsensitive) == 0)
                table = name;
        }
        if (tables.lastError().isValid())
            return describe(tables.lastError());
        if (table.isEmpty())
            return QStringLiteral("it holds no table %1").arg(wantedTable);

        QSqlQuery columns(db);
        columns.setForwardOnly(true);
        if (!columns.exec(QStringLiteral("PRAGMA table_info(%1)").arg(databankschema::quotedName(table))))
            return describe(columns.lastError());
        QStringList fields;
        while (columns.next())
            fields << columns.value(1).toString();
        QHash<QString, int> byName;
        for (int i = 0; i < fields.size(); ++i)
            byName.insert(fields[i].toLower(), i);

        QStringList missing;
        for (const QString &field : required) {
            if (!byName.contains(field.toLower()))
                missing << field;
        }
        if (!missing.isEmpty()) {
            return QStringLiteral("the table %1 lacks the field%2 %3")
                .arg(table, missing.size() > 1 ? QStringLiteral("s") : QString(), missing.join(QStringLiteral(", ")));
        }

        // Two reads in one snapshot: the keys alone first, so that their texts are
        // allocated side by side, then the other fields. Both ask SQLite for roughly
        // the cursor's order, the order the walks read them in; the cursor puts them
        // in its exact order.
        const QString key = fields[byName.value(wantedKey.toLower())];
        const int keyColumn = byName.value(key.toLower());
        const QString order = QStringLiteral(" FROM %1 ORDER BY %2 COLLATE NOCASE, rowid")
                                  .arg(databankschema::quotedName(table), databankschema::quotedName(key));
        struct Snapshot {
            QSqlDatabase &db;
            ~Snapshot() { db.rollback(); }
        } snapshot { db };
        if (!db.transaction())
            return describe(db.lastError());

        std::vector<std::vector<QString>> data(std::size_t(fields.size()));
        std::vector<qint64> rowids;
        {
            QSqlQuery keys(db);
            keys.setForwardOnly(true);
            if (!keys.exec(QStringLiteral("SELECT rowid, %1").arg(databankschema::quotedName(key)) + order))
                return describe(keys.lastError());
            while (keys.next()) {
                rowids.push_back(keys.value(0).toLongLong());
                data[std::size_t(keyColumn)].push_back(textOf(keys.value(1)));
            }
            // A damaged page often shows only part way through the table.
            if (keys.lastError().isValid())
                return describe(keys.lastError());
        }
        QStringList selected;
        for (const QString &field : std::as_const(fields))
            selected << databankschema::quotedName(field);
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        if (!rows.exec(QStringLiteral("SELECT rowid, %1").arg(selected.join(QStringLiteral(", "))) + order))
            return describe(rows.lastError());
        std::size_t row = 0;
        while (rows.next()) {
            if (row >= rowids.size() || rows.value(0).toLongLong() != rowids[row])
                return QStringLiteral("the file changed while it was read");
            for (int c = 0; c < fields.size(); ++c) {
                if (c != keyColumn)
                    data[std::size_t(c)].push_back(textOf(rows.value(c + 1)));
            }
            ++row;
        }
        if (rows.lastError().isValid())
            return describe(rows.lastError());
        if (row != rowids.size())
            return QStringLiteral("the file changed while it was read");

        out->name = table;
        out->key = key;
        out->fields = fields;
        out->columns = std::move(data);
        out->rowids = std::move(rowids);
        return {};
    }

    QString insert(
        const QString &table, const QStringList &fields, const std::vector<QString> &values, qint64 *rowid) override
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QStringList names;
        QStringList marks;
        for (const QString &field : fields) {
            names << databankschema::quotedName(field);
            marks << QStringLiteral("?");
        }
        if (!db.transaction())
            return describe(db.lastError());
        {
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(databankschema::quotedName(table), names.join(QStringLiteral(", ")),
                                   marks.join(QStringLiteral(", "))));
            for (const QString &value : values)
                insert.addBindValue(bound(value));
            if (!insert.exec()) {
                const QSqlError error = insert.lastError();
                insert.finish();
                db.rollback();
                return describe(error);
            }
            *rowid = insert.lastInsertId().toLongLong();
        }
        if (!db.commit()) {
            const QSqlError error = db.lastError();
            db.rollback();
            return describe(error);
        }
        return {};
    }

    QString update(const QString &table, const QStringList &fields, qint64 rowid,
        const std::vector<std::pair<int, QString>> &values) override
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (!db.transaction())
            return describe(db.lastError());
        {
            QStringList assignments;
            for (const auto &change : values)
                assignments << databankschema::quotedName(fields[change.first]) + QStringLiteral(" = ?");
            QSqlQuery write(db);
            write.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                              .arg(databankschema::quotedName(table), assignments.join(QStringLiteral(", "))));
            for (const auto &change : values)
                write.addBindValue(bound(change.second));
            write.addBindValue(rowid);
            const bool written = write.exec();
            const QSqlError error = write.lastError();
            const int affected = written ? write.numRowsAffected() : 0;
            write.finish();
            if (!written || affected != 1) {
                db.rollback();
                return written ? QStringLiteral("the record is no longer in the file") : describe(error);
            }
        }
        if (!db.commit()) {
            const QString reason = describe(db.lastError());
            db.rollback();
            return reason;
        }
        return {};
    }

    QString connectionName() const override { return m_connection; }

private:
    QString m_connection;
};

} // namespace

extern "C" Q_DECL_EXPORT int simillon_part_abi()
{
    return modules::PartsAbi;
}

extern "C" Q_DECL_EXPORT databankfile::File *simillon_open_databank_file(const QString &path, const QString &table,
    const QString &key, const QStringList &required, databankfile::Table *read, QString *reason)
{
    auto file = std::make_unique<SqliteFile>(QStringLiteral("simillon-cursor-%1").arg(++g_connections));
    const QString why = file->read(QFileInfo(path), table, key, required, read);
    if (!why.isEmpty()) {
        *read = {};
        if (reason)
            *reason = why;
        return nullptr;
    }
    return file.release();
}
