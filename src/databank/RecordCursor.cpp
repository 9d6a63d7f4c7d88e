// SPDX-License-Identifier: GPL-3.0-or-later
#include "databank/RecordCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

RecordCursor::RecordCursor() = default;

RecordCursor::~RecordCursor()
{
    // The owner is going; it must not be called back half destroyed.
    m_onLeaving = nullptr;
    m_onMoved = nullptr;
    close();
}

QString RecordCursor::normalizedLineEnds(QString text)
{
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

QStringList RecordCursor::requiredFields(const QString &table)
{
    if (table.compare(u"Homeopathy", Qt::CaseInsensitive) == 0) {
        return { QStringLiteral("HomeoName"), QStringLiteral("English"), QStringLiteral("Affliction"),
            QStringLiteral("Description"), QStringLiteral("Modalities"), QStringLiteral("Abdomen"),
            QStringLiteral("Mind"), QStringLiteral("Skin"), QStringLiteral("Fever"), QStringLiteral("Circulatory"),
            QStringLiteral("Pain"), QStringLiteral("Throat"), QStringLiteral("Back"), QStringLiteral("Eyes"),
            QStringLiteral("Ears"), QStringLiteral("Face"), QStringLiteral("Mouth"), QStringLiteral("Nose"),
            QStringLiteral("Respiratory"), QStringLiteral("Female"), QStringLiteral("Male"), QStringLiteral("Urine"),
            QStringLiteral("Extremities"), QStringLiteral("Stool"), QStringLiteral("Additional"),
            QStringLiteral("Potency") };
    }
    if (table.compare(u"HomeoAffliction", Qt::CaseInsensitive) == 0) {
        QStringList fields { QStringLiteral("Affliction") };
        for (const char *stem : { "HomeoName", "CommonName", "Sympt" }) {
            for (int slot = 1; slot <= 7; ++slot)
                fields << QLatin1StringView(stem) + QString::number(slot);
        }
        return fields;
    }
    return {};
}

bool RecordCursor::fail(const QString &reason)
{
    m_error = reason;
    return false;
}

int RecordCursor::fieldIndex(const QString &field) const
{
    // The pages spell the names as the file does; only other spellings pay for a
    // lower-case copy.
    const auto exact = m_fieldExact.constFind(field);
    if (exact != m_fieldExact.cend())
        return *exact;
    return m_fieldByName.value(field.toLower(), -1);
}

RecordCursor::Identity RecordCursor::identity() const
{
    if (m_adding)
        return { true, -1 };
    return { false, m_pos >= 0 ? m_rowids[std::size_t(m_pos)] : -1 };
}

bool RecordCursor::open(const QString &path, const QString &recordSource)
{
    close();
    m_error.clear();

    static const QRegularExpression sourceForm(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+\[?(\w+)\]?\s+order\s+by\s+\[?(\w+)\]?)"
                       R"((?:\s+asc)?\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch source = sourceForm.match(recordSource);
    if (!source.hasMatch()) {
        return fail(QStringLiteral("The record source \"%1\" is not understood; it should read "
                                   "\"Select * From <table> Order by <field>\".")
                        .arg(recordSource));
    }
    const QString wantedTable = source.captured(1);
    const QString wantedKey = source.captured(2);

    const QFileInfo file(path);
    const QString shown = nativePath(path);
    if (path.isEmpty())
        return fail(QStringLiteral("No databank file is named."));
    if (!file.exists())
        return fail(QStringLiteral("The databank file %1 does not exist.").arg(shown));
    if (!file.isFile())
        return fail(QStringLiteral("The databank %1 is not a file.").arg(shown));
    if (file.size() == 0)
        return fail(QStringLiteral("The databank file %1 is empty.").arg(shown));

    QStringList needed = requiredFields(wantedTable);
    if (!needed.contains(wantedKey, Qt::CaseInsensitive))
        needed.prepend(wantedKey);
    databankfile::Table read;
    QString reason;
    bool partFault = false;
    m_file = databankfile::open(path, wantedTable, wantedKey, needed, &read, &reason, &partFault);
    if (!m_file && partFault) {
        // Not the file's fault: the user must not be sent to repair or replace it.
        return fail(QStringLiteral("The databanks cannot be read: a part of the program is missing or damaged "
                                   "(%1). Installing Simillon again repairs it.")
                        .arg(reason));
    }
    if (!m_file)
        return fail(QStringLiteral("The databank file %1 cannot be opened: %2.").arg(shown, reason));
    m_fields = read.fields;
    for (int i = 0; i < m_fields.size(); ++i) {
        m_fieldByName.insert(m_fields[i].toLower(), i);
        m_fieldExact.insert(m_fields[i], i);
    }
    m_columns = std::move(read.columns);
    m_rowids = std::move(read.rowids);
    m_table = read.name;
    m_keyField = read.key;

    m_path = path;
    // The order of the cursor: letter case ignored the way Qt folds it (SQLite's
    // NOCASE knows only ASCII), equal keys in file order.
    {
        const std::vector<QString> &keys = m_columns[std::size_t(fieldIndex(m_keyField))];
        std::vector<std::size_t> order(m_rowids.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const int byKey = QString::compare(keys[a], keys[b], Qt::CaseInsensitive);
            return byKey != 0 ? byKey < 0 : m_rowids[a] < m_rowids[b];
        });
        if (!std::is_sorted(order.begin(), order.end())) {
            for (std::vector<QString> &column : m_columns) {
                std::vector<QString> sorted;
                sorted.reserve(column.size());
                for (const std::size_t row : order)
                    sorted.push_back(std::move(column[row]));
                column = std::move(sorted);
            }
            std::vector<qint64> rowids;
            rowids.reserve(order.size());
            for (const std::size_t row : order)
                rowids.push_back(m_rowids[row]);
            m_rowids = std::move(rowids);
        }
    }
    m_search.assign(m_columns.size(), SearchColumn());
    m_open = true;
    m_noMatch = false;
    m_pos = m_rowids.empty() ? -1 : 0;
    m_highest = m_pos;
    return true;
}

void RecordCursor::close()
{
    if (m_open) {
        const Identity before = identity();
        leave();
        m_file.reset();
        m_open = false;
        m_pos = -1;
        m_highest = -1;
        m_columns.clear();
        m_search.clear();
        m_rowids.clear();
        m_fields.clear();
        m_fieldByName.clear();
        m_fieldExact.clear();
        m_table.clear();
        m_keyField.clear();
        m_criterion.reset();
        m_criterionText.clear();
        notifyMoved(before, false);
    }
    m_file.reset();
    m_noMatch = false;
    m_adding = false;
    m_newValues.clear();
}

bool RecordCursor::leave()
{
    if (!m_open)
        return false;
    if (m_onLeaving && !m_inLeaving) {
        m_inLeaving = true;
        m_onLeaving();
        m_inLeaving = false;
        if (!m_open)
            return false;
    }
    if (m_adding) {
        // An insert that fails here is dropped; lastError() keeps the reason.
        if (!m_newTouched || !insertPending()) {
            m_adding = false;
            m_newValues.clear();
        }
    }
    return true;
}

void RecordCursor::notifyMoved(const Identity &before, bool stood)
{
    if (m_onMoved && (stood || !(identity() == before)))
        m_onMoved();
}

bool RecordCursor::standOn(int pos)
{
    if (pos < 0 || pos >= size())
        return false;
    m_pos = pos;
    m_highest = std::max(m_highest, pos);
    return true;
}

bool RecordCursor::moveFirst()
{
    m_error.clear();
    const Identity before = identity();
    if (!leave())
        return fail(QStringLiteral("The databank is not open."));
    const bool stood = standOn(0);
    notifyMoved(before, stood);
    return stood || fail(QStringLiteral("The databank holds no records."));
}

bool RecordCursor::movePrevious()
{
    m_error.clear();
    const Identity before = identity();
    if (!leave())
        return fail(QStringLiteral("The databank is not open."));
    const bool stood = standOn(std::max(m_pos - 1, 0));
    notifyMoved(before, stood);
    return stood || fail(QStringLiteral("The databank holds no records."));
}

bool RecordCursor::moveNext()
{
    m_error.clear();
    const Identity before = identity();
    if (!leave())
        return fail(QStringLiteral("The databank is not open."));
    const bool stood = standOn(std::min(m_pos + 1, size() - 1));
    notifyMoved(before, stood);
    return stood || fail(QStringLiteral("The databank holds no records."));
}

bool RecordCursor::moveLast()
{
    m_error.clear();
    const Identity before = identity();
    if (!leave())
        return fail(QStringLiteral("The databank is not open."));
    const bool stood = standOn(size() - 1);
    notifyMoved(before, stood);
    return stood || fail(QStringLiteral("The databank holds no records."));
}

bool RecordCursor::findFirst(const QString &criterion)
{
    return find(criterion, 0);
}

bool RecordCursor::findNext(const QString &criterion)
{
    return find(criterion, 1);
}

bool RecordCursor::find(const QString &criterion, int after)
{
    m_error.clear();
    const Identity before = identity();
    m_noMatch = true;
    if (!leave())
        return fail(QStringLiteral("The databank is not open."));

    if (!m_criterion || criterion != m_criterionText) {
        m_criterionText = criterion;
        m_criterionError.clear();
        m_criterion = Criterion::parse(criterion, &m_criterionError);
        m_criterionColumn = m_criterion ? fieldIndex(m_criterion->field()) : -1;
    }
    const int column = m_criterionColumn;
    if (column < 0) {
        notifyMoved(before, false);
        if (!m_criterion)
            return fail(
                QStringLiteral("The search condition %1 is not understood: %2.").arg(criterion, m_criterionError));
        return fail(QStringLiteral("The search condition %1 names no field of the table %2.").arg(criterion, m_table));
    }

    // find-next starts after the current record; from a dropped new record on an
    // empty set m_pos is -1 and the search starts at the top.
    const int from = after == 0 ? 0 : m_pos + 1;
    const SearchColumn &values = searchColumn(column);
    const Criterion &test = *m_criterion;
    const QChar *text = reinterpret_cast<const QChar *>(values.text.data());
    // Most records already differ in their first letter; that is told from a small
    // array, so only likely matches touch the texts.
    const char16_t first = test.firstUnit();
    for (int p = std::max(from, 0); p < size(); ++p) {
        if (first != 0 && values.first[std::size_t(p)] != first)
            continue;
        const std::size_t begin = values.start[std::size_t(p)];
        const std::size_t end = values.start[std::size_t(p) + 1];
        if (test.matches(QStringView(text + begin, qsizetype(end - begin)))) {
            m_noMatch = false;
            standOn(p);
            notifyMoved(before, true);
            return true;
        }
    }
    notifyMoved(before, false);
    return false;
}

const RecordCursor::SearchColumn &RecordCursor::searchColumn(int column)
{
    SearchColumn &search = m_search[std::size_t(column)];
    if (!search.built) {
        const std::vector<QString> &values = m_columns[std::size_t(column)];
        std::size_t total = 0;
        for (const QString &value : values)
            total += std::size_t(value.size());
        search.text.clear();
        search.text.reserve(total);
        search.start.clear();
        search.start.reserve(values.size() + 1);
        search.first.clear();
        search.first.reserve(values.size());
        for (const QString &value : values) {
            search.start.push_back(search.text.size());
            search.first.push_back(value.isEmpty() ? char16_t(0) : LikePattern::fold(value.front().unicode()));
            search.text.append(reinterpret_cast<const char16_t *>(value.utf16()), std::size_t(value.size()));
        }
        search.start.push_back(search.text.size());
        search.built = true;
    }
    return search;
}

std::optional<QString> RecordCursor::fieldValue(const QString &field) const
{
    if (!m_open)
        return std::nullopt;
    const int column = fieldIndex(field);
    if (column < 0)
        return std::nullopt;
    if (m_adding)
        return m_newValues[std::size_t(column)];
    if (m_pos < 0)
        return std::nullopt;
    return m_columns[std::size_t(column)][std::size_t(m_pos)];
}

int RecordCursor::recordCount() const
{
    return m_open ? m_highest + 1 : 0;
}

bool RecordCursor::addNew()
{
    m_error.clear();
    const Identity before = identity();
    if (!leave())
        return fail(QStringLiteral("The databank is not open."));
    m_adding = true;
    m_newTouched = false;
    m_newValues.assign(std::size_t(m_fields.size()), QString());
    notifyMoved(before, true);
    return true;
}

bool RecordCursor::saveNew()
{
    m_error.clear();
    if (!m_adding || !m_newTouched)
        return true;
    return insertPending();
}

void RecordCursor::cancelNew()
{
    if (!m_adding)
        return;
    const Identity before = identity();
    m_adding = false;
    m_newValues.clear();
    notifyMoved(before, false);
}

bool RecordCursor::insertPending()
{
    qint64 rowid = -1;
    const QString reason = m_file->insert(m_table, m_fields, m_newValues, &rowid);
    if (!reason.isEmpty()) {
        return fail(QStringLiteral("The new record could not be saved to the databank file %1: %2.")
                        .arg(nativePath(m_path), reason));
    }

    // After the records of equal or lower key, as a reopened cursor would show it.
    const std::vector<QString> &keys = m_columns[std::size_t(fieldIndex(m_keyField))];
    const QString &key = m_newValues[std::size_t(fieldIndex(m_keyField))];
    std::size_t pos = 0;
    while (pos < keys.size() && QString::compare(keys[pos], key, Qt::CaseInsensitive) <= 0)
        ++pos;
    m_rowids.insert(m_rowids.begin() + qsizetype(pos), rowid);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].insert(m_columns[c].begin() + qsizetype(pos), m_newValues[c]);
    for (SearchColumn &search : m_search)
        search.built = false;
    if (int(pos) <= m_highest)
        ++m_highest;
    m_adding = false;
    m_newValues.clear();
    standOn(int(pos));
    return true;
}

bool RecordCursor::update(const QHash<QString, QString> &values)
{
    m_error.clear();
    if (!m_open)
        return fail(QStringLiteral("The databank is not open."));
    if (!m_adding && m_pos < 0)
        return fail(QStringLiteral("There is no current record to change."));
    std::vector<std::pair<int, QString>> changes;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int column = fieldIndex(it.key());
        if (column < 0) {
            return fail(QStringLiteral("The table %1 has no field %2; nothing was saved.").arg(m_table, it.key()));
        }
        changes.emplace_back(column, it.value());
    }

    if (m_adding) {
        for (auto &[column, value] : changes) {
            m_newValues[std::size_t(column)] = std::move(value);
        }
        m_newTouched = std::any_of(
            m_newValues.begin(), m_newValues.end(), [](const QString &value) { return !value.isEmpty(); });
        return true;
    }

    const auto row = std::size_t(m_pos);
    std::erase_if(changes, [&](const std::pair<int, QString> &change) {
        return m_columns[std::size_t(change.first)][row] == change.second;
    });
    if (changes.empty())
        return true;

    const QString reason = m_file->update(m_table, m_fields, m_rowids[row], changes);
    if (!reason.isEmpty()) {
        return fail(QStringLiteral("The changes could not be saved to the databank file %1: %2.")
                        .arg(nativePath(m_path), reason));
    }
    for (auto &[column, value] : changes) {
        m_search[std::size_t(column)].built = false;
        m_columns[std::size_t(column)][row] = std::move(value);
    }
    return true;
}
