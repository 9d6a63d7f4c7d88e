// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatabankFixture.h"
#include "databank/Criterion.h"
#include "databank/RecordCursor.h"
#include "platform/Modules.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using DatabankFixture::Row;

namespace {

// Record source that most tests open; it names the Homeopathy table and orders by HomeoName, and
// the cursor orders records by that key, ignoring letter case.
const QString RemedySource = QStringLiteral("Select * From Homeopathy Order by HomeoName");

// Builds one row holding only HomeoName and English; tests use the English text as a tag that
// tells apart rows whose names differ only in case, since the names alone cannot.
Row remedy(const QString &name, const QString &english = {})
{
    return { { QStringLiteral("HomeoName"), name }, { QStringLiteral("English"), english } };
}

// File order on purpose out of name order, with ties that differ only in letter case.
QList<Row> sampleRemedies()
{
    // In cursor order these come out as aconite, ACONITE, Aconitum napellus, Apis Mellifica,
    // Belladonna, Bryonia alba, St. John's Wort, so the first record is "first aconite" and
    // position 2 is "monkshood"; later tests rely on both.
    return { remedy(QStringLiteral("Bryonia alba"), QStringLiteral("wild hops")),
        remedy(QStringLiteral("aconite"), QStringLiteral("first aconite")),
        remedy(QStringLiteral("Aconitum napellus"), QStringLiteral("monkshood")),
        remedy(QStringLiteral("ACONITE"), QStringLiteral("second aconite")),
        remedy(QStringLiteral("Belladonna"), QStringLiteral("deadly nightshade")),
        remedy(QStringLiteral("St. John's Wort"), QStringLiteral("hypericum")),
        remedy(QStringLiteral("Apis Mellifica"), QStringLiteral("honey bee")) };
}

QString field(const RecordCursor &cursor, const char *name)
{
    return cursor.fieldValue(QLatin1StringView(name)).value_or(QStringLiteral("<none>"));
}

// Collects the English tag of every match: findFirst, then findNext until noMatch is set. A walk
// that never ends stops at 101 entries, which can never equal an expected list, so the test fails
// instead of hanging.
QStringList walk(RecordCursor &cursor, const QString &criterion)
{
    QStringList found;
    cursor.findFirst(criterion);
    while (!cursor.noMatch()) {
        found << field(cursor, "English");
        if (found.size() > 100)
            break; // a walk that does not end is the fault under test
        cursor.findNext(criterion);
    }
    return found;
}

} // namespace

// QtTest runs private slots in the order they are declared, so missingPartIsToldAsSuch runs before
// any other test has loaded the SQLite part.
class TestRecordCursor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void missingPartIsToldAsSuch(); // first: a part once loaded stays
    void orderIsCaseInsensitiveAndStable_data();
    void orderIsCaseInsensitiveAndStable();
    void steppingStaysAtTheEnds();
    void walk_data();
    void walk();
    void noMatchLeavesTheCursor();
    void recordCountGrowsAsRecordsAreMet();
    void fieldNamesIgnoreCase();
    void addNewInsertsWhenLeft();
    void untouchedAddNewInsertsNothing();
    void updateIsAllOrNothing();
    void updateStoresExactly();
    void emptyTable();
    void badFile_data();
    void badFile();
    void lockedFile();
    void pathWithUriCharacters();
    void modulesAreFoundOrTold_data();
    void modulesAreFoundOrTold();

private:
    QString openSample(RecordCursor &cursor);
    // One temporary folder serves every test; m_serial numbers the files so that no test opens a
    // file another test has changed.
    QTemporaryDir m_dir;
    int m_serial = 0;
};

// Runs before each test function, so a folder that could not be made fails each test at its start
// rather than later in a file write.
void TestRecordCursor::init()
{
    QVERIFY(m_dir.isValid());
}

// Writes the sample to a new numbered file and opens the cursor on it. It returns an empty path if
// either step fails, and the cursor's lastError then holds the reason for a failed open.
QString TestRecordCursor::openSample(RecordCursor &cursor)
{
    const QString path = m_dir.filePath(QStringLiteral("sample%1.mdb").arg(++m_serial));
    if (!DatabankFixture::writeRemedies(path, sampleRemedies()))
        return {};
    if (!cursor.open(path, RemedySource))
        return {};
    return path;
}

void TestRecordCursor::orderIsCaseInsensitiveAndStable_data()
{
    // expected lists file row numbers in cursor order. In "sample", aconite (row 1) comes before
    // ACONITE (row 3): they are equal when case is ignored, so file order decides.
    QTest::addColumn<QStringList>("names"); // in file order
    QTest::addColumn<QList<int>>("expected"); // file rows in cursor order
    QTest::newRow("sample") << QStringList { "Bryonia alba", "aconite", "Aconitum napellus", "ACONITE", "Belladonna",
        "St. John's Wort", "Apis Mellifica" }
                            << QList<int> { 1, 3, 2, 6, 4, 0, 5 };
    // Letters beyond ASCII: equal but for case, they still keep their file order.
    QTest::newRow("beyond ASCII") << QStringList { "\u00F6dem", "Zinc", "\u00D6dem", "Odem" }
                                  << QList<int> { 3, 1, 0, 2 };
    // The two empty names sort first and keep their file order (1, then 3), then "a" (2) and "b"
    // (0).
    QTest::newRow("empty keys first") << QStringList { "b", "", "a", "" } << QList<int> { 1, 3, 2, 0 };
}

void TestRecordCursor::orderIsCaseInsensitiveAndStable()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, expected);
    QList<Row> rows;
    // English holds each row's file number as text, so the order read back from the cursor can be
    // compared as plain integers.
    for (int i = 0; i < names.size(); ++i)
        rows << remedy(names[i], QString::number(i));
    const QString path = m_dir.filePath(QStringLiteral("order%1.mdb").arg(++m_serial));
    QVERIFY(DatabankFixture::writeRemedies(path, rows));
    RecordCursor cursor;
    QVERIFY(cursor.open(path, RemedySource));
    QList<int> seen;
    // moveNext on the last record still returns true and stays put, so the position check is what
    // ends this loop; without it the loop would never stop.
    do
        seen << field(cursor, "English").toInt();
    while (cursor.position() < cursor.size() - 1 && cursor.moveNext());
    QCOMPARE(seen, expected);
}

void TestRecordCursor::steppingStaysAtTheEnds()
{
    RecordCursor cursor;
    QVERIFY(!openSample(cursor).isEmpty());
    // On the first record, movePrevious succeeds without moving. The last two checks show moveNext
    // acting the same way on the last record.
    QVERIFY(cursor.movePrevious());
    QCOMPARE(cursor.position(), 0);
    QCOMPARE(field(cursor, "English"), QStringLiteral("first aconite"));
    QVERIFY(cursor.moveLast());
    QVERIFY(cursor.moveNext());
    QCOMPARE(cursor.position(), cursor.size() - 1);
    QCOMPARE(field(cursor, "HomeoName"), QStringLiteral("St. John's Wort"));
}

void TestRecordCursor::walk_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("fails");
    // Criterion helpers build criterion text from a field and a value; the raw strings below show
    // what happens when the text is written by hand.
    const QString name = QStringLiteral("HomeoName");
    // "Acon" matches both aconite records and Aconitum napellus regardless of case; the results
    // come in cursor order.
    QTest::newRow("like Acon") << Criterion::like(name, QStringLiteral("Acon"))
                               << QStringList { "first aconite", "second aconite", "monkshood" } << false;
    // equals compares the whole value while ignoring case, so it finds both aconites but not
    // Aconitum napellus, and "Acon" finds nothing.
    QTest::newRow("equals Aconite, both cases") << Criterion::equals(name, QStringLiteral("aCoNiTe"))
                                                << QStringList { "first aconite", "second aconite" } << false;
    QTest::newRow("equals Acon") << Criterion::equals(name, QStringLiteral("Acon")) << QStringList {} << false;
    // Blanks around the text do not change the match: only Belladonna is found.
    QTest::newRow("blanks find the same")
        << Criterion::like(name, QStringLiteral("  be ")) << QStringList { "deadly nightshade" } << false;
    // A text made only of blanks matches every record; all seven come in cursor order.
    QTest::newRow("text of blanks finds all") << Criterion::like(name, QStringLiteral("   "))
                                              << QStringList { "first aconite", "second aconite", "monkshood",
                                                     "honey bee", "deadly nightshade", "wild hops", "hypericum" }
                                              << false;
    // The helper lets the apostrophe in "St. John's" through, while the hand-written criterion
    // below, with a bare apostrophe, is refused with an error.
    QTest::newRow("apostrophe") << Criterion::like(name, QStringLiteral("St. John's")) << QStringList { "hypericum" }
                                << false;
    QTest::newRow("other field") << QStringLiteral("[English] like '*aconite'")
                                 << QStringList { "first aconite", "second aconite" } << false;
    QTest::newRow("raw apostrophe fails and ends")
        << QStringLiteral("[HomeoName] like 'St. John's*'") << QStringList {} << true;
    QTest::newRow("unknown field fails and ends") << QStringLiteral("[Colour] = 'red'") << QStringList {} << true;
    // The helper leaves "[" as it is, so "[A" opens a character list that is never closed and the
    // criterion is refused.
    QTest::newRow("unclosed list fails and ends")
        << Criterion::like(name, QStringLiteral("[A")) << QStringList {} << true;
}

void TestRecordCursor::walk()
{
    QFETCH(QString, criterion);
    QFETCH(QStringList, expected);
    QFETCH(bool, fails);
    RecordCursor cursor;
    QVERIFY(!openSample(cursor).isEmpty());
    // Starting from the last record shows that findFirst searches from the start of the records,
    // not from where the cursor stands.
    cursor.moveLast();
    QCOMPARE(::walk(cursor, criterion), expected);
    // A search that simply finds nothing leaves lastError empty; only criteria the cursor cannot
    // use set it.
    QCOMPARE(!cursor.lastError().isEmpty(), fails);
}

void TestRecordCursor::noMatchLeavesTheCursor()
{
    RecordCursor cursor;
    QVERIFY(!openSample(cursor).isEmpty());
    // Two steps put the cursor on position 2, "monkshood"; the search that finds nothing must
    // leave it there with no error.
    QVERIFY(cursor.moveNext());
    QVERIFY(cursor.moveNext());
    QVERIFY(!cursor.findFirst(Criterion::like(QStringLiteral("HomeoName"), QStringLiteral("Zz"))));
    QVERIFY(cursor.noMatch());
    QVERIFY(cursor.lastError().isEmpty());
    QCOMPARE(cursor.position(), 2);
    QCOMPARE(field(cursor, "English"), QStringLiteral("monkshood"));

    // A later find that succeeds clears noMatch again.
    QVERIFY(cursor.findFirst(QStringLiteral("[HomeoName] like 'bel*'")));
    QVERIFY(!cursor.noMatch());
    QCOMPARE(field(cursor, "English"), QStringLiteral("deadly nightshade"));
}

void TestRecordCursor::recordCountGrowsAsRecordsAreMet()
{
    RecordCursor cursor;
    QVERIFY(!openSample(cursor).isEmpty());
    // recordCount counts the records met so far, not the table's size: one just after opening,
    // because the cursor then stands on the first record.
    QCOMPARE(cursor.recordCount(), 1);
    cursor.moveNext();
    cursor.moveNext();
    cursor.movePrevious();
    // Two steps forward and one back reach position 2 at most, so the count is 3.
    QCOMPARE(cursor.recordCount(), 3);
    cursor.findFirst(QStringLiteral("[HomeoName] like 'b*'"));
    // The find stops on Belladonna at position 4, which gives 5; moveLast meets all seven records.
    QCOMPARE(cursor.recordCount(), 5);
    cursor.moveLast();
    QCOMPARE(cursor.recordCount(), 7);
    QCOMPARE(field(cursor, "HomeoName"), QStringLiteral("St. John's Wort"));
    cursor.moveFirst();
    // Going back to the first record does not lower the count.
    QCOMPARE(cursor.recordCount(), 7);
}

void TestRecordCursor::fieldNamesIgnoreCase()
{
    RecordCursor cursor;
    QVERIFY(!openSample(cursor).isEmpty());
    // Field names are looked up ignoring case; a name the table lacks gives nullopt, not an empty
    // string.
    QCOMPARE(cursor.fieldValue(QStringLiteral("homeoname")), QStringLiteral("aconite"));
    QCOMPARE(cursor.fieldValue(QStringLiteral("Colour")), std::nullopt);
    QCOMPARE(cursor.fieldNames(), DatabankFixture::remedyFields());
}

void TestRecordCursor::addNewInsertsWhenLeft()
{
    RecordCursor cursor;
    const QString path = openSample(cursor);
    QVERIFY(!path.isEmpty());
    cursor.moveNext(); // on "second aconite"
    // From position 1, addNew starts a blank record whose fields read as empty strings.
    QVERIFY(cursor.addNew());
    QVERIFY(cursor.isNewRecord());
    QCOMPARE(cursor.fieldValue(QStringLiteral("HomeoName")), QString());
    QVERIFY(cursor.update({ { QStringLiteral("HomeoName"), QStringLiteral("Arnica Montana") },
        { QStringLiteral("English"), QStringLiteral("leopard's bane") } }));
    // An update to a new record is held by the cursor and not yet written, so the file still has 7
    // rows.
    QCOMPARE(DatabankFixture::read(path, QStringLiteral("Homeopathy")).size(), 7);

    QVERIFY(cursor.moveNext()); // leaves the new record: it is stored now
    QVERIFY(!cursor.isNewRecord());
    const auto rows = DatabankFixture::read(path, QStringLiteral("Homeopathy"));
    QCOMPARE(rows.size(), 8);
    QCOMPARE(rows.last().value(QStringLiteral("HomeoName")), QStringLiteral("Arnica Montana"));
    // Potency was never set; it reads back from the file as an empty string.
    QCOMPARE(rows.last().value(QStringLiteral("Potency")), QString());
    // It took its place in name order; the step went on from there.
    QCOMPARE(cursor.size(), 8);
    // Arnica Montana sorts between Apis Mellifica (3) and Belladonna, so it stands at position 4
    // and the step lands on position 5, "deadly nightshade".
    QCOMPARE(field(cursor, "English"), QStringLiteral("deadly nightshade"));
    QVERIFY(cursor.findFirst(QStringLiteral("[HomeoName] = 'arnica montana'")));
    QCOMPARE(cursor.position(), 4);
}

void TestRecordCursor::untouchedAddNewInsertsNothing()
{
    RecordCursor cursor;
    const QString path = openSample(cursor);
    QVERIFY(!path.isEmpty());
    cursor.moveNext();
    QVERIFY(cursor.addNew());
    // An update that sets only empty values leaves the new record counted as untouched, so leaving
    // it stores nothing.
    QVERIFY(cursor.update({ { QStringLiteral("English"), QString() } })); // still nothing in it
    QVERIFY(cursor.moveNext());
    // Position 1 was the record before addNew, so the step lands on position 2.
    QCOMPARE(cursor.position(), 2); // on from where it stood before add-new
    QCOMPARE(cursor.size(), 7);
    // An untouched new record that is pending when the cursor closes is not stored either.
    cursor.addNew();
    cursor.close();
    QCOMPARE(DatabankFixture::read(path, QStringLiteral("Homeopathy")).size(), 7);
}

void TestRecordCursor::updateIsAllOrNothing()
{
    RecordCursor cursor;
    // Its own file name: the trigger below must not reach the other tests' files.
    const QString path = m_dir.filePath(QStringLiteral("refusing.mdb"));
    // The file refuses one of the two changes; the other must not be kept either.
    QVERIFY(DatabankFixture::writeRemedies(path, sampleRemedies(),
        { QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Homeopathy "
                         "WHEN NEW.Potency = 'refused' BEGIN SELECT RAISE(ABORT, 'no'); END") }));
    QVERIFY(cursor.open(path, RemedySource));
    const QHash<QString, QString> changes { { QStringLiteral("English"), QStringLiteral("changed") },
        { QStringLiteral("Potency"), QStringLiteral("refused") } };
    QVERIFY(!cursor.update(changes));
    // The error names the file. Row 1 in file order is "aconite", the cursor's first record, and
    // it is unchanged in both the cursor and the file.
    QVERIFY(cursor.lastError().contains(path));
    QCOMPARE(field(cursor, "English"), QStringLiteral("first aconite"));
    QCOMPARE(DatabankFixture::read(path, QStringLiteral("Homeopathy"))[1].value(QStringLiteral("English")),
        QStringLiteral("first aconite"));

    // A field the table lacks makes the whole update fail, so the English change is dropped too.
    QVERIFY(!cursor.update({ { QStringLiteral("English"), QStringLiteral("changed") },
        { QStringLiteral("Colour"), QStringLiteral("red") } }));
    QCOMPARE(field(cursor, "English"), QStringLiteral("first aconite"));

    // With every field known and allowed, both changes are stored together, in the cursor and in
    // the file.
    QVERIFY(cursor.update({ { QStringLiteral("English"), QStringLiteral("changed") },
        { QStringLiteral("Potency"), QStringLiteral("C30") } }));
    QCOMPARE(field(cursor, "English"), QStringLiteral("changed"));
    const Row stored = DatabankFixture::read(path, QStringLiteral("Homeopathy"))[1];
    QCOMPARE(stored.value(QStringLiteral("English")), QStringLiteral("changed"));
    QCOMPARE(stored.value(QStringLiteral("Potency")), QStringLiteral("C30"));
}

void TestRecordCursor::updateStoresExactly()
{
    // Line ends are the boxes' business; the cursor keeps every character, as a
    // scrambled name may hold a CR that is no line end.
    RecordCursor cursor;
    const QString path = openSample(cursor);
    QVERIFY(!path.isEmpty());
    // Mind is not among the sample rows' fields, but the table has it, so the update can set it.
    // CRLF, a lone CR and a lone LF must all come back exactly as written.
    QVERIFY(cursor.update({ { QStringLiteral("Mind"), QStringLiteral("one\r\ntwo\rthree\nfour") } }));
    QCOMPARE(DatabankFixture::read(path, QStringLiteral("Homeopathy"))[1].value(QStringLiteral("Mind")),
        QStringLiteral("one\r\ntwo\rthree\nfour"));
}

void TestRecordCursor::emptyTable()
{
    const QString path = m_dir.filePath(QStringLiteral("nothing.mdb"));
    // A file with the remedy table but no rows; opening succeeds even though there is no record to
    // stand on.
    QVERIFY(DatabankFixture::writeRemedies(path, {}));
    RecordCursor cursor;
    QVERIFY(cursor.open(path, RemedySource));
    QVERIFY(cursor.isEmpty());
    // With no records, every step fails, findFirst sets noMatch, fieldValue gives nullopt, and
    // update fails because there is no current record.
    QVERIFY(!cursor.moveFirst());
    QVERIFY(!cursor.moveLast());
    QVERIFY(!cursor.findFirst(QStringLiteral("[HomeoName] like '*'")));
    QVERIFY(cursor.noMatch());
    QCOMPARE(cursor.recordCount(), 0);
    QCOMPARE(cursor.fieldValue(QStringLiteral("HomeoName")), std::nullopt);
    QVERIFY(!cursor.update({ { QStringLiteral("HomeoName"), QStringLiteral("x") } }));

    // The first record can still be added.
    QVERIFY(cursor.addNew());
    QVERIFY(cursor.update({ { QStringLiteral("HomeoName"), QStringLiteral("Cina") } }));
    // Moving off the new record stores it, just as moveNext does in addNewInsertsWhenLeft.
    QVERIFY(cursor.moveFirst());
    QCOMPARE(field(cursor, "HomeoName"), QStringLiteral("Cina"));
    QCOMPARE(cursor.recordCount(), 1);
    QCOMPARE(DatabankFixture::read(path, QStringLiteral("Homeopathy")).size(), 1);
}

void TestRecordCursor::badFile_data()
{
    QTest::addColumn<QString>("name");
    // A marker in angle brackets asks badFile to build that case itself; "<missing>" writes
    // nothing at all.
    QTest::addColumn<QByteArray>("content"); // written as is, unless a marker below
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("reason"); // a part of the message

    QTest::newRow("missing") << "missing.mdb" << QByteArray("<missing>") << RemedySource << "does not exist";
    QTest::newRow("empty") << "empty.mdb" << QByteArray() << RemedySource << "is empty";
    // 4096 bytes that are not a databank, so the open cannot fail merely because the file is too
    // short.
    QTest::newRow("garbage") << "garbage.mdb" << QByteArray(4096, 'x') << RemedySource << "not a databank";
    QTest::newRow("truncated") << "truncated.mdb" << QByteArray("<truncated>") << RemedySource << "damaged";
    QTest::newRow("folder") << "folder.mdb" << QByteArray("<folder>") << RemedySource << "not a file";
    // The two "<good>" cases use a sound file, so the open fails only because of the record
    // source.
    QTest::newRow("wrong table") << "wrong.mdb" << QByteArray("<good>")
                                 << "Select * From HomeoAffliction Order By Affliction"
                                 << "no table HomeoAffliction";
    QTest::newRow("missing column") << "columns.mdb" << QByteArray("<few columns>") << RemedySource
                                    << "lacks the field";
    QTest::newRow("record source") << "source.mdb" << QByteArray("<good>") << "Select HomeoName From Homeopathy"
                                   << "not understood";
}

void TestRecordCursor::badFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, source);
    QFETCH(QString, reason);

    const QString path = m_dir.filePath(name);
    // Each marker builds its case: a sound file, a table lacking fields, a folder in the file's
    // place, or a large file cut in half.
    if (content == "<good>") {
        QVERIFY(DatabankFixture::writeRemedies(path, sampleRemedies()));
    } else if (content == "<few columns>") {
        QVERIFY(DatabankFixture::write(path, QStringLiteral("Homeopathy"),
            { QStringLiteral("HomeoName"), QStringLiteral("English") }, sampleRemedies()));
    } else if (content == "<folder>") {
        QVERIFY(QDir(m_dir.path()).mkdir(name));
    } else if (content == "<truncated>") {
        QList<Row> many;
        // Two thousand rows with 40-character tags make the file large enough that halving it cuts
        // away stored data, not just free space.
        for (int i = 0; i < 2000; ++i)
            many << remedy(QStringLiteral("Remedy %1").arg(i), QString(40, u'e'));
        QVERIFY(DatabankFixture::writeRemedies(path, many));
        QFile file(path);
        QVERIFY(file.resize(file.size() / 2));
    } else if (content != "<missing>") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    RecordCursor cursor;
    QVERIFY(!cursor.open(path, source));
    QVERIFY2(cursor.lastError().contains(reason), qPrintable(cursor.lastError()));
    // When the file itself is at fault, the message must name it, with native separators; for a
    // bad record source the file is sound and only the reason is checked.
    if (content != "<good>")
        QVERIFY2(cursor.lastError().contains(QDir::toNativeSeparators(path)), qPrintable(cursor.lastError()));
    if (content == "<missing>")
        QVERIFY(!QFileInfo::exists(path));

    // Nothing to stand on, and nothing breaks.
    QVERIFY(!cursor.isOpen());
    QVERIFY(cursor.isEmpty());
    QVERIFY(!cursor.moveFirst());
    QVERIFY(!cursor.moveNext());
    QVERIFY(!cursor.movePrevious());
    QVERIFY(!cursor.moveLast());
    QVERIFY(!cursor.findFirst(QStringLiteral("[HomeoName] like '*'")));
    QVERIFY(cursor.noMatch());
    QVERIFY(!cursor.findNext(QStringLiteral("[HomeoName] like '*'")));
    QCOMPARE(cursor.fieldValue(QStringLiteral("HomeoName")), std::nullopt);
    QCOMPARE(cursor.recordCount(), 0);
    QVERIFY(!cursor.addNew());
    QVERIFY(!cursor.update({ { QStringLiteral("HomeoName"), QStringLiteral("x") } }));
    cursor.close();
}

// A second SQLite connection holds an exclusive transaction, so the cursor cannot read the file
// until that transaction is rolled back.
void TestRecordCursor::lockedFile()
{
    const QString path = m_dir.filePath(QStringLiteral("locked.mdb"));
    QVERIFY(DatabankFixture::writeRemedies(path, sampleRemedies()));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        RecordCursor cursor;
        QVERIFY(!cursor.open(path, RemedySource));
        QVERIFY2(cursor.lastError().contains(QStringLiteral("locked")), qPrintable(cursor.lastError()));
        // The failed open leaves nothing to move to, and no records are counted.
        QVERIFY(!cursor.moveLast());
        QCOMPARE(cursor.recordCount(), 0);

        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        // The same cursor opens the file once the lock is gone; nothing from the failed attempt
        // blocks it.
        QVERIFY(cursor.open(path, RemedySource));
        cursor.moveLast();
        QCOMPARE(cursor.recordCount(), 7);
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

void TestRecordCursor::pathWithUriCharacters()
{
    // The file is opened through an SQLite URI; these must not be taken for its syntax.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("a %20 b")));
    // The folder and file names hold %20, #, ? and &, which SQLite URI syntax would take as
    // escapes, a fragment and query parameters if they were not escaped.
    const QString path = m_dir.filePath(QStringLiteral("a %20 b/Homeo #1?mode=ro&x.mdb"));
    QVERIFY(DatabankFixture::writeRemedies(path, sampleRemedies()));
    RecordCursor cursor;
    // The record source is written in lower case, with brackets and a closing semicolon; the
    // cursor must accept it, and lastError is printed if it does not.
    QVERIFY2(cursor.open(path, QStringLiteral("select * from [homeopathy] order by [homeoname];")),
        qPrintable(cursor.lastError()));
    // Writing proves the file was opened for change, not read-only; the "mode=ro" in the name must
    // not be taken as a parameter.
    QVERIFY(cursor.update({ { QStringLiteral("English"), QStringLiteral("written") } }));
    QCOMPARE(DatabankFixture::read(path, QStringLiteral("Homeopathy"))[1].value(QStringLiteral("English")),
        QStringLiteral("written"));
}

// Builds main() with a QCoreApplication and no GUI; the moc include after it is needed because
// TestRecordCursor is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecordCursor)
#include "tst_recordcursor.moc"

// Without its SQLite part the program cannot read a sound databank, and says that the
// fault is the program's, not the file's.
void TestRecordCursor::missingPartIsToldAsSuch()
{
    QTemporaryDir empty;
    // With an empty folder as the only place to look, the SQLite part cannot be found, so
    // openSample returns an empty path.
    modules::setFoldersForTesting({ empty.path() });
    RecordCursor cursor;
    const QString path = openSample(cursor);
    modules::setFoldersForTesting({});
    QVERIFY(path.isEmpty());
    // The message puts the fault on the program, not the file, and names the part file that is
    // missing.
    QCOMPARE(cursor.lastError(),
        QStringLiteral("The databanks cannot be read: a part of the program is missing or damaged (the program "
                       "part libsimillon-sqlite.so is missing). Installing Simillon again repairs it."));
    // With the folders reset, the same cursor opens a sample, because no failed load was kept.
    // tableName comes from the record source, and close clears it.
    QVERIFY(!openSample(cursor).isEmpty());
    QCOMPARE(cursor.tableName(), QStringLiteral("Homeopathy"));
    cursor.close();
    QCOMPARE(cursor.tableName(), QString());
}

// The SQLite part is loaded with the first databank; a part that is missing, is no
// library, lacks its entry point, belongs to another version or lies where others may
// change it is told by name, and never called.
void TestRecordCursor::modulesAreFoundOrTold_data()
{
    // Bytes to place in the folder as the library file; when the value names an existing file,
    // that file's contents are copied instead.
    QTest::addColumn<QByteArray>("library"); // what lies in the folder; empty: nothing
    QTest::addColumn<bool>("othersMayWrite");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << false << QStringLiteral("the program part <file> is missing");
    QTest::newRow("no library") << QByteArray("not a library") << false
                                << QStringLiteral("the program part <path> does not load");
    QTest::newRow("other version") << QByteArray(SIMILLON_STALE_PART) << false
                                   << QStringLiteral(
                                          "the program part <path> belongs to another version of the program");
    QTest::newRow("others may change it")
        << QByteArray(SIMILLON_SQLITE_PART) << true
        << QStringLiteral("the program part <path> is not used: others than you may change it");
}

void TestRecordCursor::modulesAreFoundOrTold()
{
    QFETCH(QByteArray, library);
    QFETCH(bool, othersMayWrite);
    QFETCH(QString, reason);
    // A folder of its own for each row, so world-write rights set in one row do not carry over to
    // the next.
    QTemporaryDir folder;
    // The module name "simillon-tried" is looked for as this file name, which is the name the
    // "missing" message must contain.
    const QString file = QStringLiteral("libsimillon-tried.so");
    const QString path = folder.filePath(file);
    if (!library.isEmpty()) {
        QFile part(path);
        QVERIFY(part.open(QIODevice::WriteOnly));
        QFile built(QString::fromLocal8Bit(library));
        // Copies the built file when the value names one, else writes the value's own bytes, as in
        // "not a library".
        part.write(built.exists() && built.open(QIODevice::ReadOnly) ? built.readAll() : library);
    }
    if (othersMayWrite)
        QVERIFY(QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::WriteOther));
    QString error;
    modules::setFoldersForTesting({ folder.path() });
    // Every row must fail to resolve the entry point; the error text must start with the row's
    // reason.
    const QFunctionPointer entry = modules::resolve("simillon-tried", "simillon_open_databank_file", &error);
    // Folders are reset before any check, so a failed check cannot leave the test folder in force.
    modules::setFoldersForTesting({});
    QVERIFY(!entry);
    reason.replace(QLatin1String("<file>"), file).replace(QLatin1String("<path>"), path);
    QVERIFY2(error.startsWith(reason), qPrintable(error));

    // The part the program has is found, and a lacking entry point named.
    QVERIFY(modules::resolve("simillon-sqlite", "simillon_open_databank_file", &error));
    QVERIFY(!modules::resolve("simillon-sqlite", "simillon_no_such_entry", &error));
    QVERIFY2(error.contains(QLatin1String("lacks simillon_no_such_entry")), qPrintable(error));
}
