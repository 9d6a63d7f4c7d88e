// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of the cell-salt advisor: the ailment table with its counts, its rows and
// their salts, the quoted notes, the twin rows; the additional salts; the salt table
// and the profile documents made from it.
#include "TwinRows.h"
#include "cellsalts/SaltTables.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/rtf/Rtf.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Row pairs an ailment name with the short names of the salts expected for it.
// everyRowHasItsSaltsInOrder compares it index by index with the loaded table, so both the order
// of the rows and the order of the salts within a row matter.
struct Row {
    // A plain C string, turned into a QString with fromUtf8 only at the moment it is compared with
    // the loaded name.
    const char *ailment;
    // Short names exactly as Salt::shortName gives them, including the final point, e.g. "Kali.
    // Mur.".
    QStringList salts;
};

// Every row of the ailment list with the salts that carry a note, in the row's order.
const QList<Row> Rows = {
    { "Abscess, Boil", { "Ferr. Phos.", "Kali. Mur.", "Silica", "Calc. Sulph." } },
    { "Acidity", { "Nat. Phos.", "Nat. Sulph.", "Silica", "Mag. Phos." } },
    { "Anemia", { "Calc. Phos.", "Ferr. Phos.", "Kali. Mur.", "Nat. Mur." } },
    { "Asthma", { "Kali. Phos.", "Mag. Phos.", "Kali. Mur.", "Calc. Phos.", "Kali. Sulph.", "Nat. Sulph." } },
    { "Backache", { "Ferr. Phos.", "Kali. Mur.", "Calc. Fluor.", "Mag. Phos." } },
    { "Bed wetting", { "Ferr. Phos.", "Kali. Phos." } },
    { "Boil, Abscess", { "Ferr. Phos.", "Kali. Mur.", "Silica", "Calc. Sulph." } },
    { "Bronchitis", { "Ferr. Phos.", "Kali. Sulph.", "Kali. Mur.", "Nat. Mur.", "Calc. Phos.", "Calc. Sulph." } },
    { "Catarrh", { "Ferr. Phos.", "Kali. Mur.", "Kali. Sulph.", "Nat. Mur." } },
    { "Chicken pox", { "Ferr. Phos.", "Kali. Mur.", "Kali. Sulph.", "Calc. Phos." } },
    { "Chilblains", { "Calc. Phos.", "Kali. Mur.", "Ferr. Phos.", "Kali. Phos.", "Calc. Fluor.", "Kali. Sulph." } },
    { "Cold", { "Ferr. Phos.", "Kali. Mur.", "Nat. Mur.", "Calc. Phos." } },
    { "Colic", { "Mag. Phos.", "Nat. Sulph." } },
    { "Constipation", { "Kali. Mur.", "Nat. Mur.", "Nat. Phos.", "Nat. Sulph." } },
    { "Convalescence", { "Calc. Phos.", "Ferr. Phos." } },
    { "Cough", { "Ferr. Phos.", "Kali. Mur.", "Kali. Sulph.", "Mag. Phos.", "Calc. Sulph.", "Silica", "Calc. Phos." } },
    { "Cramps", { "Mag. Phos.", "Calc. Phos.", "Silica" } },
    { "Croup", { "Ferr. Phos.", "Kali. Mur.", "Mag. Phos.", "Calc. Phos." } },
    { "Diarrhea",
        { "Ferr. Phos.", "Nat. Phos.", "Calc. Phos.", "Kali. Mur.", "Kali. Phos.", "Nat. Sulph.", "Nat. Mur.",
            "Mag. Phos.", "Calc. Sulph." } },
    { "Earache",
        { "Ferr. Phos.", "Kali. Mur.", "Nat. Mur.", "Kali. Phos.", "Calc. Sulph.", "Calc. Phos.", "Mag. Phos.",
            "Kali. Sulph." } },
    { "Eye afflictions", { "Ferr. Phos.", "Kali. Mur.", "Nat. Mur.", "Nat. Phos.", "Silica" } },
    { "Fever", { "Ferr. Phos.", "Kali. Sulph.", "Kali. Phos.", "Kali. Mur.", "Nat. Mur." } },
    { "Fibrositis", { "Ferr. Phos.", "Nat. Phos.", "Kali. Mur.", "Kali. Sulph.", "Nat. Sulph." } },
    { "Gastritis",
        { "Ferr. Phos.", "Kali. Mur.", "Nat. Phos.", "Calc. Phos.", "Kali. Phos.", "Mag. Phos.", "Nat. Sulph." } },
    { "Hemorrhage", { "Ferr. Phos." } },
    { "Hemorrhoid", { "Ferr. Phos.", "Calc. Fluor.", "Calc. Phos." } },
    { "Hair loss", { "Kali. Sulph.", "Silica", "Nat. Mur." } },
    { "Hay fever", { "Nat. Mur.", "Mag. Phos.", "Silica", "Kali. Phos.", "Ferr. Phos." } },
    { "Headache",
        { "Ferr. Phos.", "Kali. Phos.", "Mag. Phos.", "Kali. Mur.", "Kali. Sulph.", "Nat. Mur.", "Nat. Sulph.",
            "Nat. Phos.", "Calc. Phos." } },
    { "Hiccups", { "Mag. Phos.", "Nat. Mur." } },
    { "Hives", { "Ferr. Phos.", "Kali. Sulph.", "Nat. Mur.", "Nat. Phos." } },
    { "Indigestion",
        { "Ferr. Phos.", "Kali. Mur.", "Nat. Phos.", "Calc. Phos.", "Kali. Phos.", "Mag. Phos.", "Nat. Sulph." } },
    { "Influenza", { "Nat. Sulph.", "Ferr. Phos.", "Kali. Sulph.", "Kali. Mur.", "Calc. Phos." } },
    { "Insomnia", { "Nat. Phos.", "Kali. Phos." } },
    { "Leucorrhea", { "Kali. Mur.", "Nat. Phos.", "Calc. Phos.", "Kali. Phos.", "Nat. Mur.", "Kali. Sulph." } },
    { "Lumbago", { "Ferr. Phos.", "Nat. Phos.", "Nat. Sulph.", "Calc. Fluor.", "Calc. Phos." } },
    { "Malaria", { "Ferr. Phos.", "Nat. Sulph.", "Calc. Phos." } },
    { "Mastitis", { "Kali. Phos.", "Silica" } },
    { "Measles", { "Ferr. Phos.", "Kali. Mur.", "Kali. Sulph.", "Calc. Phos." } },
    { "Menopause", { "Ferr. Phos.", "Kali. Phos.", "Nat. Phos.", "Calc. Phos." } },
    { "Menstruation",
        { "Ferr. Phos.", "Kali. Mur.", "Mag. Phos.", "Kali. Phos.", "Calc. Phos.", "Nat. Phos.", "Nat. Mur." } },
    { "Morning sickness", { "Ferr. Phos.", "Nat. Mur.", "Nat. Sulph.", "Kali. Mur." } },
    { "Mumps", { "Ferr. Phos.", "Kali. Mur.", "Calc. Phos." } },
    { "Nerve exhaustion", { "Kali. Phos.", "Mag. Phos.", "Calc. Phos." } },
    { "Neuralgia", { "Mag. Phos.", "Kali. Phos.", "Ferr. Phos.", "Calc. Phos." } },
    { "Neuritis", { "Ferr. Phos.", "Kali. Phos.", "Mag. Phos.", "Silica" } },
    { "Pain",
        { "Ferr. Phos.", "Mag. Phos.", "Kali. Phos.", "Calc. Fluor.", "Calc. Phos.", "Kali. Mur.", "Kali. Sulph.",
            "Nat. Mur.", "Nat. Phos.", "Nat. Sulph.", "Silica" } },
    { "Rheumatism", { "Ferr. Phos.", "Nat. Phos.", "Nat. Sulph.", "Silica" } },
    { "Sore throat", { "Ferr. Phos.", "Kali. Mur.", "Calc. Sulph.", "Calc. Fluor.", "Calc. Phos." } },
    { "Sunstroke", { "Nat. Mur.", "Ferr. Phos." } },
    { "Synovitis", { "Ferr. Phos.", "Nat. Sulph.", "Silica", "Calc. Fluor." } },
    { "Throat, sore", { "Ferr. Phos.", "Kali. Mur.", "Calc. Sulph.", "Calc. Fluor.", "Calc. Phos." } },
    { "Tooth problems",
        { "Calc. Phos.", "Calc. Fluor.", "Ferr. Phos.", "Kali. Phos.", "Mag. Phos.", "Nat. Phos.", "Calc. Sulph." } },
    { "Tonsilitis", { "Ferr. Phos.", "Kali. Mur.", "Silica", "Calc. Sulph.", "Calc. Phos.", "Calc. Fluor." } },
    { "Urinary problems",
        { "Ferr. Phos.", "Kali. Phos.", "Mag. Phos.", "Nat. Phos.", "Nat. Sulph.", "Calc. Phos.", "Nat. Mur." } },
    { "Vertigo", { "Ferr. Phos.", "Kali. Phos.", "Nat. Sulph.", "Mag. Phos.", "Nat. Phos." } },
};

// The notes that are given word for word, typing slips included.
const QList<QStringList> QuotedNotes = {
    { "Abscess, Boil", "Ferr. Phos.", "For inflammation, pain and formation of pus." },
    { "Abscess, Boil", "Kali. Mur.", "Early stages: Swelling without formation of pus." },
    { "Abscess, Boil", "Silica", "After formation of pus to speed ripening and discharge." },
    { "Abscess, Boil", "Calc. Sulph.", "Assisting the final healing stage." },
    { "Asthma", "Kali. Phos.", "Asthma triggered by nervousness, emotions, and hay-fever." },
    { "Asthma", "Mag. Phos.", "Asthma with spasms and nervousness." },
    { "Asthma", "Kali. Mur.", "Asthma with stomach problems and gastric, white tongue." },
    { "Asthma", "Calc. Phos.", "Bronchial asthma with clear expectoration." },
    { "Asthma", "Kali. Sulph.", "Bronchial asthma with yellow expectoration." },
    { "Asthma", "Nat. Sulph.", "Asthma triggered by humidity with green expectoration." },
    { "Colic", "Mag. Phos.", "Chief remedy, every ten minutes." },
    { "Colic", "Nat. Sulph.", "Sometimes useful when combined with Mag. Phos." },
    { "Hemorrhage", "Ferr. Phos.", "Apply powder to wounds." },
    { "Diarrhea", "Ferr. Phos.", "Especially helful for diarrhea in children." },
    { "Diarrhea", "Nat. Phos.", "Diarrhea: sour-smelling; Yellow or creamy back part of tongue." },
    { "Diarrhea", "Calc. Phos.", "Diarrhea with digestive problems." },
    { "Diarrhea", "Kali. Mur.", "Diarrhea with white coated tongue and pale stools." },
    { "Diarrhea", "Kali. Phos.", "Diarrhea caused by nervousness." },
    { "Diarrhea", "Nat. Sulph.", "Diarrhea with dark stools; worse in damp, cold weather." },
    { "Diarrhea", "Nat. Mur.", "Diarrhea altenating with constipation." },
    { "Diarrhea", "Mag. Phos.", "Use in combination when gas, pains and cramps are present." },
    { "Diarrhea", "Calc. Sulph.", "Non-stop diarrhea; Alternate with Ferr. Phos and Calc. Phos." },
    { "Pain", "Ferr. Phos.", "For pain caused by inflammation." },
    { "Pain", "Mag. Phos.", "For general treatment of pain; Spasms, cramps, etc." },
    { "Pain", "Kali. Phos.", "For itching and tingling." },
    { "Pain", "Calc. Fluor.", "Pain in legs caused by poor circulation." },
    { "Pain", "Calc. Phos.", "Pains in bones and joints; Numbness." },
    { "Pain", "Kali. Mur.", "Pain with swellings; Burns; Gastritis." },
    { "Pain", "Kali. Sulph.", "Stomach pains." },
    { "Pain", "Nat. Mur.", "Backache; Blisters; Itching" },
    { "Pain", "Nat. Phos.", "Intestinal pains, heartburn, acidity, sour eructations." },
    { "Pain", "Nat. Sulph.", "Pains with liver problems, nausea." },
    { "Pain", "Silica", "Painful abcesses and boils; Formation of pus." },
    { "Vertigo", "Ferr. Phos.", "Vertigo with blood rushing to head, flushing, pains." },
    { "Vertigo", "Kali. Phos.", "Vertigo caused by nervousness; Worse from rising or looking up." },
    { "Vertigo", "Nat. Sulph.", "Vertigo with gastric problems and bitter taste in mouth." },
    { "Vertigo", "Mag. Phos.", "Vertigo with optical problems; floating dark spots." },
    { "Vertigo", "Nat. Phos.", "Vertigo with gastric problems, acidity, loss of appetite." },
};

// Scans the ailment's notes in order and maps each note's salt index into the salts list to
// compare short names. It returns the text of the first match, or an empty QString when the salt
// has no note in that row. An empty result therefore looks the same as an empty note, which is
// harmless here because every expected text is non-empty.
QString noteOf(const QList<cellsalts::Salt> &salts, const cellsalts::Ailment &ailment, const QString &salt)
{
    for (const cellsalts::Note &n : ailment.notes) {
        // n.salt is an index, not a name, so salts must be the same list the ailments were
        // resolved against. Another list would give wrong names or an out-of-range index.
        if (salts[n.salt].shortName == salt)
            return n.text;
    }
    return QString();
}

// Linear search by exact, case-sensitive name that returns the first match. The pointer points
// into the list itself, so it stays valid only while that list is not changed. m_ailments is only
// written in initTestCase, so pointers taken later stay good.
const cellsalts::Ailment *findAilment(const QList<cellsalts::Ailment> &ailments, const QString &name)
{
    for (const cellsalts::Ailment &a : ailments) {
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

// A table file of the test's own.
QString writeTable(QTemporaryDir &dir, const QByteArray &content)
{
    // The file name is fixed, so a second call with the same directory overwrites the first table.
    // Each data row makes its own QTemporaryDir, so the tables never meet.
    const QString path = dir.filePath(QStringLiteral("table.tsv"));
    QFile f(path);
    // A short write counts as a failure. qFatal aborts the whole test run instead of failing one
    // case, because a missing table would make every later check meaningless.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// Runs as a QtTest suite. initTestCase loads the salt table and the ailment table once into the
// two members, and every later slot reads those members without changing them. Slots with a _data
// twin are run once per data row.
class TestSaltTables : public QObject {
    Q_OBJECT

    QList<cellsalts::Salt> m_salts;
    // Each note refers to its salt by position in m_salts, so the two members must come from the
    // same load and must not be reordered.
    QList<cellsalts::Ailment> m_ailments;

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // A non-empty error string is how the loaders report failure. A failed check in
        // initTestCase skips every other test.
        m_salts = cellsalts::salts(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Needs m_salts already filled, because this overload resolves the salt column of the
        // ailment table against it.
        m_ailments = cellsalts::ailments(m_salts, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Checks that the salts come in the fixed alphabetical order of their short names. It also
    // checks that the button and label names are derived from the page name by dropping its first
    // three characters. For example, page "frmCalcFluor" gives mid(3) = "CalcFluor", so the
    // expected button is "cmdCalcFluor" and the expected label is "lblCalcFluor".
    void saltsInSaltOrder()
    {
        const QStringList order { "Calc. Fluor.", "Calc. Phos.", "Calc. Sulph.", "Ferr. Phos.", "Kali. Mur.",
            "Kali. Phos.", "Kali. Sulph.", "Mag. Phos.", "Nat. Mur.", "Nat. Phos.", "Nat. Sulph.", "Silica" };
        QStringList names;
        for (const cellsalts::Salt &s : std::as_const(m_salts)) {
            names << s.shortName;
            QCOMPARE(s.button, QStringLiteral("cmd") + s.page.mid(3));
            QCOMPARE(s.noteLabel(), QStringLiteral("lbl") + s.page.mid(3));
        }
        QCOMPARE(names, order);
        // The two captions without their final point.
        QCOMPARE(m_salts[0].caption, QStringLiteral("Calc. Fluor"));
        QCOMPARE(m_salts[8].caption, QStringLiteral("Nat. Mur"));
        // Only the first salt has a text box of its own. Indexes 1 to 11 all share the same box
        // name, which the loop below checks.
        QCOMPARE(m_salts[0].box, QStringLiteral("rtfCalcFluor"));
        for (int i = 1; i < m_salts.size(); ++i)
            QCOMPARE(m_salts[i].box, QStringLiteral("RichTextBox1"));
    }

    void everyRowHasItsSaltsInOrder()
    {
        // Both sides are counted so that a row missing from the loaded table and a row missing
        // from Rows fail separately, before the index-aligned loop can run out of range.
        QCOMPARE(m_ailments.size(), 56);
        QCOMPARE(Rows.size(), 56);
        int entries = 0;
        for (int i = 0; i < Rows.size(); ++i) {
            // The comparison is by position, so the loaded table must keep the order of the file
            // rather than being sorted. For instance, "Hemorrhoid" precedes "Hair loss".
            QCOMPARE(m_ailments[i].name, QString::fromUtf8(Rows[i].ailment));
            QStringList salts;
            for (const cellsalts::Note &n : m_ailments[i].notes)
                salts << m_salts[n.salt].shortName;
            QCOMPARE(salts, Rows[i].salts);
            entries += salts.size();
        }
        // 259 is the sum of the lengths of all salt lists in Rows. It confirms that the literal
        // table itself is complete, not only that each row matched.
        QCOMPARE(entries, 259);
    }

    // Counts how many rows each salt appears in. rows.value returns 0 for a salt that appears
    // nowhere, so the three exact checks fail in that case. The loop only visits salts that occur
    // at least once and keeps each count between the extremes 10 and 45.
    void saltCounts()
    {
        QHash<QString, int> rows;
        for (const cellsalts::Ailment &a : std::as_const(m_ailments)) {
            for (const cellsalts::Note &n : a.notes)
                ++rows[m_salts[n.salt].shortName];
        }
        QCOMPARE(rows.value("Ferr. Phos."), 45);
        QCOMPARE(rows.value("Calc. Fluor."), 10);
        QCOMPARE(rows.value("Calc. Sulph."), 10);
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            QVERIFY2(it.value() <= 45, qPrintable(it.key()));
            QVERIFY2(it.value() >= 10, qPrintable(it.key()));
        }
    }

    // Every note must be a single line of 13 to 73 characters with no leading or trailing
    // whitespace. trimmed only strips the ends, so double spaces inside a note still pass.
    void notesAreOneLineOfTheirLength()
    {
        for (const cellsalts::Ailment &a : std::as_const(m_ailments)) {
            for (const cellsalts::Note &n : a.notes) {
                // Built only for the failure message, so that a failing note can be found by
                // ailment and salt.
                const QString where = a.name + QStringLiteral(" / ") + m_salts[n.salt].shortName + ": " + n.text;
                QVERIFY2(n.text.size() >= 13 && n.text.size() <= 73, qPrintable(where));
                QVERIFY2(!n.text.contains(u'\n') && !n.text.contains(u'\r'), qPrintable(where));
                QVERIFY2(n.text == n.text.trimmed(), qPrintable(where));
            }
        }
    }

    // A note is a choice by symptom: it never names the salt it stands beside, neither by
    // its short name (with or without the final point) nor by its full name.
    void noNoteNamesItsOwnSalt()
    {
        for (const cellsalts::Ailment &a : std::as_const(m_ailments)) {
            for (const cellsalts::Note &n : a.notes) {
                const cellsalts::Salt &s = m_salts[n.salt];
                QString shortName = s.shortName;
                // Dropping the point makes the search catch both forms. "Kali. Mur" is a substring
                // of "Kali. Mur.", so one contains check covers the name with and without its
                // final point.
                if (shortName.endsWith(u'.'))
                    shortName.chop(1);
                // Takes the heading up to the first " (". A heading such as "Potassium Chloride
                // (Kali. Mur.)" yields "Potassium Chloride". A heading without " (" yields itself
                // whole.
                const QString fullName = s.heading.section(QStringLiteral(" ("), 0, 0);
                const QString where = a.name + QStringLiteral(": ") + n.text;
                // Both searches ignore case, so "kali. mur" inside a sentence also fails the test.
                // Naming a different salt, as the Colic note for Nat. Sulph. does with Mag. Phos.,
                // is allowed.
                QVERIFY2(!n.text.contains(shortName, Qt::CaseInsensitive), qPrintable(where));
                QVERIFY2(!n.text.contains(fullName, Qt::CaseInsensitive), qPrintable(where));
            }
        }
    }

    // Each QuotedNotes entry is ailment, salt and text. An unknown ailment stops at the QVERIFY2
    // with its name. A salt missing from the row makes noteOf return empty, and the mismatch is
    // reported.
    void quotedNotesWordForWord()
    {
        for (const QStringList &q : QuotedNotes) {
            const cellsalts::Ailment *a = findAilment(m_ailments, q[0]);
            QVERIFY2(a, qPrintable(q[0]));
            QCOMPARE(noteOf(m_salts, *a, q[1]), q[2]);
        }
    }

    // The rows come from addTwinRows, and this test fetches their columns as first and second.
    void identicalRows_data() { addTwinRows(); }

    // Compares the notes position by position, both salt index and text. Two rows holding the same
    // notes in a different order would therefore fail.
    void identicalRows()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const cellsalts::Ailment *a = findAilment(m_ailments, first);
        const cellsalts::Ailment *b = findAilment(m_ailments, second);
        QVERIFY(a && b);
        QCOMPARE(a->notes.size(), b->notes.size());
        for (int i = 0; i < a->notes.size(); ++i) {
            QCOMPARE(a->notes[i].salt, b->notes[i].salt);
            QCOMPARE(a->notes[i].text, b->notes[i].text);
        }
    }

    // Only the three pairs above are identical.
    void noOtherRowsAlike()
    {
        // Builds one key per ailment from every note's salt index and text, and leaves the name
        // out. Rows that differ only in name therefore collide. Tab and newline separate the parts
        // so "1"+"2x" cannot equal "12"+"x". Notes contain no line breaks, as checked above.
        QSet<QString> seen;
        int twins = 0;
        for (const cellsalts::Ailment &a : std::as_const(m_ailments)) {
            QString key;
            for (const cellsalts::Note &n : a.notes)
                key += QString::number(n.salt) + u'\t' + n.text + u'\n';
            // A key counts once for each repeat after the first. Three identical rows would add 2,
            // so a total of 3 means three extra copies, as three pairs give.
            if (seen.contains(key))
                ++twins;
            seen.insert(key);
        }
        QCOMPARE(twins, 3);
    }

    // Rows where two salts standing next to each other share the same note text word for word.
    // These cases show that a note is stored per salt and not merged.
    void sameNoteTwiceInARow_data()
    {
        QTest::addColumn<QString>("ailment");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("note");
        QTest::newRow("bronchitis") << "Bronchitis"
                                    << "Calc. Phos."
                                    << "Calc. Sulph."
                                    << "To assist recovery.";
        QTest::newRow("headache") << "Headache"
                                  << "Kali. Phos."
                                  << "Mag. Phos."
                                  << "Headaches with nervousness.";
    }

    void sameNoteTwiceInARow()
    {
        QFETCH(QString, ailment);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, note);
        const cellsalts::Ailment *a = findAilment(m_ailments, ailment);
        QVERIFY(a);
        // noteOf looks up each salt separately, so both calls must find the same text through
        // different notes.
        QCOMPARE(noteOf(m_salts, *a, first), note);
        QCOMPARE(noteOf(m_salts, *a, second), note);
    }

    void additionalSalts()
    {
        QString error;
        // This loader takes no salt list. Its entries carry an item and a result name instead of
        // salt indexes.
        const auto additional = cellsalts::additionalSalts(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Compared index by index, so the order of the loaded list matters, and the texts are
        // compared exactly as written here.
        const QList<QStringList> expected = {
            { "Aging, early", "Calcium Carbonicum" },
            { "Anemie", "Manganum Sulfuricum" },
            { "Exhaustion", "Calcium Sulfuratum" },
            { "Gout", "Lithium Chloratum" },
            { "Skinproblems", "Kalium Arsenicosum" },
            { "Skin and Nerves", "Kalium Bromatum" },
            { "Sciatica", "Cuprum Arsenicosum" },
            { "Lungproblems", "Arsenum Jodatum" },
            { "Lungs and Skin", "Arsenum Jodatum" },
            { "Nervproblems", "Kalium Bromatum" },
            { "Neuralgia", "Cuprum Arsenicosum" },
            { "Rheumatism", "Lithium Chloratum" },
            { "Thyroidproblems", "Kalium Jodatum" },
            { "Metabolic problems.", "Zincum Chloratum" },
            { "Digestive problems", "Kalium-Aluminium Sulfuricum" },
            { "Digestion and Nerves", "Kalium-Aluminium Sulfuricum" },
        };
        QCOMPARE(additional.size(), expected.size());
        QSet<QString> names;
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(additional[i].item, expected[i][0]);
            QCOMPARE(additional[i].result, expected[i][1]);
            names.insert(additional[i].result);
        }
        // There are 16 entries but only 11 distinct results. Arsenum Jodatum, Kalium Bromatum,
        // Cuprum Arsenicosum, Lithium Chloratum and Kalium-Aluminium Sulfuricum each appear twice,
        // so 16 − 5 = 11.
        QCOMPARE(names.size(), 11);
    }

    // Faulty rows are skipped and named; the rest of the table loads.
    void faultyAilmentRows_data()
    {
        // Each table starts with the header line ailment, salt, note, separated by tabs, followed
        // by tab-separated data rows. The expected columns give the surviving ailment names in
        // order and their total number of notes.
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("ailments");
        QTest::addColumn<int>("entries");
        // The row with an unknown salt is skipped and the Silica row still loads, which gives Cold
        // with 1 note.
        QTest::newRow("unknown salt") << QByteArray("ailment\tsalt\tnote\nCold\tSalt. Unknown.\tA note of a salt.\n"
                                                    "Cold\tSilica\tA cold with pus.\n")
                                      << QStringList { "Cold" } << 1;
        // A second note for the same salt in the same ailment is dropped, so Cold keeps only its
        // first Silica note.
        QTest::newRow("salt twice") << QByteArray("ailment\tsalt\tnote\nCold\tSilica\tA cold with pus.\n"
                                                  "Cold\tSilica\tAnother note.\n")
                                    << QStringList { "Cold" } << 1;
        // A row with only two fields is skipped. It was the only row, so nothing loads and 0 notes
        // remain.
        QTest::newRow("no note") << QByteArray("ailment\tsalt\tnote\nCold\tSilica\n") << QStringList {} << 0;
        // Cold comes back after Cough. Merging that row would give 3 notes, but the expected 2
        // shows the resumed Cold row is dropped. Cold and Cough keep one note each.
        QTest::newRow("ailment resumed") << QByteArray(
            "ailment\tsalt\tnote\nCold\tSilica\tA cold with pus.\nCough\tSilica\tA cough.\n"
            "Cold\tNat. Mur.\tA watery cold.\n")
                                         << QStringList { "Cold", "Cough" } << 2;
    }

    void faultyAilmentRows()
    {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, ailments);
        QFETCH(int, entries);
        QTemporaryDir dir;
        QString error;
        // dir lives until the end of the function, so the file still exists while the path
        // overload reads it. Every case expects an error text even though some rows loaded.
        const auto loaded = cellsalts::ailments(writeTable(dir, table), m_salts, &error);
        QVERIFY(!error.isEmpty());
        QStringList names;
        int count = 0;
        for (const cellsalts::Ailment &a : loaded) {
            names << a.name;
            count += a.notes.size();
        }
        QCOMPARE(names, ailments);
        QCOMPARE(count, entries);
    }

    void missingTable()
    {
        QString error;
        // An unreadable path yields an empty list, not a partial one, together with an error text.
        QVERIFY(cellsalts::ailments(QStringLiteral("/nonexistent/ailments.tsv"), m_salts, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // For every salt's page the body must have 4 to 7 lines, each 1 to 62 characters long. Joined
    // with single spaces, the body's length must be 224 to 432, which is the sum of the line
    // lengths plus one per gap. The overload without an error pointer then checks one body
    // exactly.
    void profileBodies()
    {
        for (const cellsalts::Salt &s : std::as_const(m_salts)) {
            QString error;
            const QStringList body = cellsalts::profileBody(s.page, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(body.size() >= 4 && body.size() <= 7, qPrintable(s.page));
            const int length = int(body.join(u' ').size());
            // The length is appended straight after the page name, so a failure reads like
            // "frmCalcFluor431".
            QVERIFY2(length >= 224 && length <= 432, qPrintable(s.page + QString::number(length)));
            for (const QString &line : body)
                QVERIFY2(line.size() <= 62 && !line.isEmpty(), qPrintable(line));
        }
        QCOMPARE(cellsalts::profileBody(QStringLiteral("frmCalcFluor")),
            QStringList({ "This inorganic substance is important for all tissues and",
                "membranes. This includes muscles, skin, veins, arteries,",
                "membranes of bones and joints, connective tissues.",
                "Calc. Fluor is necessary for the integrity and elasticity of",
                "tissues and membranes. Deficiencies result in weakness",
                "of the muscles. Resulting pain may be relieved by", "application of warmth and massage." }));
    }

    // The profile document read back: empty first line, the heading blue, bold, 12 pt,
    // an empty line, the body navy, bold, 11 pt, every line after a tab; tab stop 360
    // twips; Times New Roman.
    void profileDocumentLayout()
    {
        // Fixes the DPI so that the conversion between pixels and twips below gives the same
        // number on every machine.
        twips::setDpiForTesting(96);
        const QString heading = QStringLiteral("Potassium Chloride (Kali. Mur.)");
        // Braces and the backslash are RTF control characters and ü and ß lie outside ASCII, so
        // the round trip only returns the same text if profileRtf escapes them.
        const QStringList body { QStringLiteral("First line {with} braces \\ and"),
            QStringLiteral("a second, Schüßler.") };
        QTextDocument doc;
        QString error;
        QVERIFY2(rtf::read(cellsalts::profileRtf(heading, body), doc, &error), qPrintable(error));
        // The expected text has five lines: an empty line, a tab and the heading, an empty line,
        // then a tab before each body line.
        QCOMPARE(rtf::blockTexts(doc),
            QStringLiteral("\n\t") + heading + QStringLiteral("\n\n\t") + body[0] + QStringLiteral("\n\t") + body[1]);
        QTextBlock block = doc.begin();
        // A block with no text has no fragments, so it falls back to the block's own char format.
        // Otherwise only the first fragment is checked, which is the format at the start of each
        // line.
        const auto charFormat = [](const QTextBlock &b) {
            auto it = b.begin();
            return it.atEnd() ? b.charFormat() : it.fragment().charFormat();
        };
        // i numbers the blocks: 0 is the empty first line, where only font and tab stop are
        // checked, 1 is the heading, 2 is the empty separator, and 3 and later are body lines.
        for (int i = 0; block.isValid(); block = block.next(), ++i) {
            const QTextCharFormat f = charFormat(block);
            // The family may arrive either in the font families list or in the font itself,
            // depending on how the reader set it, so either form is accepted.
            QVERIFY(f.fontFamilies().toStringList().value(0) == QLatin1String("Times New Roman")
                || f.font().family() == QLatin1String("Times New Roman"));
            const auto tabs = block.blockFormat().tabPositions();
            QCOMPARE(tabs.size(), 1);
            // The tab position is in pixels. A twip is 1/1440 inch, so at the fixed 96 DPI there
            // are 15 twips per pixel, and the expected stop at 360 twips corresponds to a position
            // of 24.
            QCOMPARE(qRound(tabs[0].position * twips::perPixel()), 360);
            if (i == 1) {
                QCOMPARE(f.foreground().color(), QColor(0x00, 0x00, 0xFF));
                QCOMPARE(f.fontWeight(), int(QFont::Bold));
                QCOMPARE(f.fontPointSize(), 12.0);
            } else if (i == 2) {
                // The empty separator line is checked only for not being bold and for its 10 pt
                // size. Its colour is left unchecked.
                QCOMPARE(f.fontWeight() == QFont::Bold, false);
                QCOMPARE(f.fontPointSize(), 10.0);
            } else if (i >= 3) {
                QCOMPARE(f.foreground().color(), QColor(0x00, 0x00, 0x80));
                QCOMPARE(f.fontWeight(), int(QFont::Bold));
                QCOMPARE(f.fontPointSize(), 11.0);
            }
        }
        // Passes 0 to undo the fixed DPI set at the start of this test.
        twips::setDpiForTesting(0);
    }
};

// Generates main. It creates the application object and runs the private slots in declaration
// order, with initTestCase first.
QTEST_MAIN(TestSaltTables)
#include "tst_salttables.moc"
