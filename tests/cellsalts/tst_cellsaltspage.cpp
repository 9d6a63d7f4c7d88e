// SPDX-License-Identifier: GPL-3.0-or-later
// The cell-salt page: its layout, choosing an ailment (by mouse and by the arrow keys),
// choosing a note (by click and by keyboard), the highlight, the additional salts, the
// salt buttons with their profile pages, and what screen readers hear.
#include "TestProgram.h"
#include "TwinRows.h"

#include "cellsalts/CellSaltsPage.h"
#include "platform/Controls.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/rtf/Rtf.h"
#include "shell/MainMenu.h"
#include "shell/PageManager.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

CellSaltsPage *advisor()
{
    pages().page<MainMenu>()->setScreenMode(QStringLiteral("0"));
    return pages().page<CellSaltsPage>();
}

const QStringList NoteLabels { "lblCalcFluor", "lblCalcPhos", "lblCalcSulph", "lblFerrPhos", "lblKaliMur",
    "lblKaliPhos", "lblKaliSulph", "lblMagPhos", "lblNatMur", "lblNatPhos", "lblNatSulph", "lblSilica" };

QLabel *note(CellSaltsPage *page, const QString &salt)
{
    for (const cellsalts::Salt &s : page->salts()) {
        if (s.shortName == salt)
            return child<QLabel>(page, s.noteLabel());
    }
    return nullptr;
}

// The twelve note texts in salt order.
QStringList notes(CellSaltsPage *page)
{
    QStringList texts;
    for (const QString &name : NoteLabels) {
        auto *l = child<QLabel>(page, name);
        texts << (l ? l->text() : QStringLiteral("(missing)"));
    }
    return texts;
}

// The salts whose note label is highlighted.
QStringList highlighted(CellSaltsPage *page)
{
    QStringList salts;
    for (const cellsalts::Salt &s : page->salts()) {
        auto *l = child<QLabel>(page, s.noteLabel());
        const QColor back = l->palette().color(l->backgroundRole());
        if (back == CellSaltsPage::ChosenBackground)
            salts << s.shortName;
        else if (back != CellSaltsPage::NoteBackground)
            salts << QStringLiteral("(wrong colour) ") + s.shortName;
    }
    return salts;
}

QString result(CellSaltsPage *page)
{
    return child<QLineEdit>(page, QStringLiteral("txtResult"))->text();
}

int row(CellSaltsPage *page, const QString &ailment)
{
    for (int i = 0; i < page->ailments().size(); ++i) {
        if (page->ailments()[i].name == ailment)
            return i;
    }
    return -1;
}

// Chooses an ailment as a user does: a click on its list item.
void clickAilment(CellSaltsPage *page, const QString &ailment)
{
    auto *list = child<QListWidget>(page, QStringLiteral("lstAilment"));
    QListWidgetItem *item = list->item(row(page, ailment));
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void clickList(CellSaltsPage *page, const QString &listName, int index)
{
    auto *list = child<QListWidget>(page, listName);
    QListWidgetItem *item = list->item(index);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void clickNote(CellSaltsPage *page, const QString &salt)
{
    QLabel *l = note(page, salt);
    QVERIFY(l);
    QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
}

QStringList expectedNotes(CellSaltsPage *page, const QString &ailment)
{
    QStringList texts(12);
    for (const cellsalts::Note &n : page->ailments().value(row(page, ailment)).notes)
        texts[n.salt] = n.text;
    return texts;
}

} // namespace

class TestCellSaltsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { twips::setDpiForTesting(96); }
    void cleanup() { twips::setDpiForTesting(0); }

    void layout()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("Cell Salts"));
        QCOMPARE(child<QGroupBox>(page, "Frame1")->title(), QStringLiteral("The 12 Cell Salts"));
        QCOMPARE(child<QGroupBox>(page, "Frame2")->title(), QStringLiteral("Complementary Recommendations"));
        QCOMPARE(child<QLabel>(page, "Label1")->text(), QStringLiteral("1. Choose by Ailment"));
        QCOMPARE(child<QLabel>(page, "Label2")->text(), QStringLiteral("2. Choose by Symptoms"));
        QCOMPARE(child<QLabel>(page, "Label3")->text(), QStringLiteral("3. Result of your choice:"));
        QCOMPARE(child<QLabel>(page, "Label4")->text(), QStringLiteral("The 12 Additional Salts"));
        QCOMPARE(child<QPushButton>(page, "cmdIntro")->text(), QStringLiteral("Introduction"));
        QCOMPARE(child<QPushButton>(page, "cmdHelpSalts")->text(), QStringLiteral("Help"));

        // The note labels at their tops: Kali. Phos. above Kali. Mur.
        const QList<int> tops { 600, 1050, 1500, 1950, 2865, 2415, 3315, 3780, 4245, 4695, 5160, 5610 };
        for (int i = 0; i < NoteLabels.size(); ++i) {
            auto *l = child<QLabel>(page, NoteLabels[i]);
            QVERIFY(qobject_cast<controls::ClickableLabel *>(l));
            const auto at = controls::designedPlace(l);
            QVERIFY(at);
            QCOMPARE(at->top, tops[i]);
            QCOMPARE(at->left, 3060);
            QCOMPARE(at->width, 8460);
            QCOMPARE(l->text(), QString());
            QCOMPARE(l->palette().color(l->backgroundRole()), CellSaltsPage::NoteBackground);
            QVERIFY(l->frameShape() == QFrame::Box);
        }

        // The buttons in two rows of six, light yellow, captioned with the short names.
        const QList<int> lefts { 210, 2100, 3995, 5880, 7770, 9660 };
        for (int i = 0; i < page->salts().size(); ++i) {
            auto *b = child<QPushButton>(page, page->salts()[i].button);
            QCOMPARE(b->text(), page->salts()[i].shortName);
            QCOMPARE(b->parentWidget()->objectName(), QStringLiteral("Frame1"));
            const auto at = controls::designedPlace(b);
            QCOMPARE(at->left, lefts[i % 6]);
            QCOMPARE(at->top, i < 6 ? 330 : 750);
            QCOMPARE(b->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0xC0));
        }

        // The lists in the tables' order, not sorted; nothing chosen yet.
        auto *ailments = child<QListWidget>(page, "lstAilment");
        QCOMPARE(ailments->count(), 56);
        QCOMPARE(ailments->item(24)->text(), QStringLiteral("Hemorrhage"));
        QCOMPARE(ailments->item(25)->text(), QStringLiteral("Hemorrhoid"));
        QCOMPARE(ailments->item(26)->text(), QStringLiteral("Hair loss"));
        QVERIFY(!ailments->isSortingEnabled());
        QCOMPARE(ailments->currentRow(), -1);
        auto *additional = child<QListWidget>(page, "lstSalze");
        QCOMPARE(additional->count(), 16);
        QCOMPARE(additional->item(13)->text(), QStringLiteral("Metabolic problems."));
        QCOMPARE(result(page), QString());
        auto *box = child<QLineEdit>(page, "txtResult");
        QCOMPARE(box->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(box->palette().color(QPalette::Base), QColor(0x00, 0x40, 0x40));
        QVERIFY(box->font().bold());
    }

    void chooseAilment_data()
    {
        QTest::addColumn<QString>("ailment");
        QTest::addColumn<QStringList>("filled");
        QTest::newRow("abscess") << "Abscess, Boil"
                                 << QStringList { "Ferr. Phos.", "Kali. Mur.", "Silica", "Calc. Sulph." };
        QTest::newRow("pain") << "Pain"
                              << QStringList { "Calc. Fluor.", "Calc. Phos.", "Ferr. Phos.", "Kali. Mur.",
                                     "Kali. Phos.", "Kali. Sulph.", "Mag. Phos.", "Nat. Mur.", "Nat. Phos.",
                                     "Nat. Sulph.", "Silica" };
        QTest::newRow("hemorrhage") << "Hemorrhage" << QStringList { "Ferr. Phos." };
        QTest::newRow("vertigo (last)") << "Vertigo"
                                        << QStringList { "Ferr. Phos.", "Kali. Phos.", "Nat. Sulph.", "Mag. Phos.",
                                               "Nat. Phos." };
    }

    void chooseAilment()
    {
        QFETCH(QString, ailment);
        QFETCH(QStringList, filled);
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        clickAilment(page, ailment);
        QStringList shown;
        for (const cellsalts::Salt &s : page->salts()) {
            if (!note(page, s.shortName)->text().isEmpty())
                shown << s.shortName;
        }
        std::sort(filled.begin(), filled.end());
        QCOMPARE(shown, filled);
        QCOMPARE(notes(page), expectedNotes(page, ailment));
        QCOMPARE(highlighted(page), QStringList());
        QCOMPARE(result(page), QString());
    }

    void twinRowsGiveTheSamePage_data() { addTwinRows(); }

    void twinRowsGiveTheSamePage()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        clickAilment(page, first);
        const QStringList before = notes(page);
        clickAilment(page, second);
        QCOMPARE(notes(page), before);
        QVERIFY(before.count(QString()) < 12);
    }

    // A note click names its salt and moves the highlight; the notes stay.
    void chooseNotes()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        clickAilment(page, "Asthma");
        const QStringList asthma = notes(page);
        QCOMPARE(note(page, "Mag. Phos.")->text(), QStringLiteral("Asthma with spasms and nervousness."));
        clickNote(page, "Mag. Phos.");
        QCOMPARE(result(page), QStringLiteral("Mag. Phos."));
        QCOMPARE(highlighted(page), QStringList { "Mag. Phos." });
        QCOMPARE(note(page, "Kali. Sulph.")->text(), QStringLiteral("Bronchial asthma with yellow expectoration."));
        clickNote(page, "Kali. Sulph.");
        QCOMPARE(result(page), QStringLiteral("Kali. Sulph."));
        QCOMPARE(highlighted(page), QStringList { "Kali. Sulph." });
        QCOMPARE(notes(page), asthma);

        // Another ailment clears the highlight and the result; so does the same again.
        clickAilment(page, "Cold");
        QCOMPARE(highlighted(page), QStringList());
        QCOMPARE(result(page), QString());
        clickNote(page, "Ferr. Phos.");
        QCOMPARE(result(page), QStringLiteral("Ferr. Phos."));
        clickAilment(page, "Cold");
        QCOMPARE(highlighted(page), QStringList());
        QCOMPARE(result(page), QString());
        QCOMPARE(notes(page), expectedNotes(page, "Cold"));
    }

    // An empty note label works the same way and reveals its salt.
    void emptyNoteReveals()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        clickAilment(page, "Pain");
        QCOMPARE(note(page, "Calc. Sulph.")->text(), QString());
        clickNote(page, "Calc. Sulph.");
        QCOMPARE(result(page), QStringLiteral("Calc. Sulph."));
        QCOMPARE(highlighted(page), QStringList { "Calc. Sulph." });
        // Even before any ailment is chosen.
        pages().closeAndDiscard(page);
        flushDeletions();
        CellSaltsPage *other = advisor();
        other->show();
        clickNote(other, "Silica");
        QCOMPARE(result(other), QStringLiteral("Silica"));
        QCOMPARE(highlighted(other), QStringList { "Silica" });
    }

    void arrowKeysApplyEachRow()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        auto *list = child<QListWidget>(page, "lstAilment");
        list->setFocus();
        clickAilment(page, "Abscess, Boil");
        for (int i = 1; i < page->ailments().size(); ++i) {
            clickNote(page, "Silica");
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentRow(), i);
            QCOMPARE(notes(page), expectedNotes(page, page->ailments()[i].name));
            QCOMPARE(highlighted(page), QStringList());
            QCOMPARE(result(page), QString());
        }
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(notes(page), expectedNotes(page, page->ailments()[54].name));
    }

    void outOfRangeDoesNothing()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->chooseAilment(2);
        page->chooseNote(3);
        const QStringList before = notes(page);
        for (int index : { -1, 56, 32767 }) {
            page->chooseAilment(index);
            page->chooseAdditionalSalt(index < 0 ? -1 : 16);
            QCOMPARE(notes(page), before);
            QCOMPARE(result(page), QStringLiteral("Ferr. Phos."));
            QCOMPARE(highlighted(page), QStringList { "Ferr. Phos." });
        }
    }

    // Note labels are reached with Tab and chosen with Space or Enter; screen readers
    // hear the note, and "Empty note" for an empty one, never the salt.
    void keyboardAndScreenReaders()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        clickAilment(page, "Hemorrhage");
        for (const cellsalts::Salt &s : page->salts()) {
            QLabel *l = note(page, s.shortName);
            QVERIFY(l->focusPolicy() & Qt::TabFocus);
            if (s.shortName == QLatin1String("Ferr. Phos."))
                QCOMPARE(spokenName(l), QStringLiteral("Apply powder to wounds."));
            else
                QCOMPARE(spokenName(l), QStringLiteral("Empty note"));
        }
        QTest::keyClick(note(page, "Nat. Mur."), Qt::Key_Space);
        QCOMPARE(result(page), QStringLiteral("Nat. Mur."));
        QCOMPARE(highlighted(page), QStringList { "Nat. Mur." });
        // Choosing the note does not rename it.
        QCOMPARE(spokenName(note(page, "Nat. Mur.")), QStringLiteral("Empty note"));
        QTest::keyClick(note(page, "Ferr. Phos."), Qt::Key_Return);
        QCOMPARE(result(page), QStringLiteral("Ferr. Phos."));
        clickAilment(page, "Pain");
        QCOMPARE(spokenName(note(page, "Ferr. Phos.")), QStringLiteral("For pain caused by inflammation."));
        QCOMPARE(spokenName(note(page, "Calc. Sulph.")), QStringLiteral("Empty note"));
        // The lists and the Result box are named by their labels.
        QCOMPARE(spokenName(child<QListWidget>(page, "lstAilment")), QStringLiteral("1. Choose by Ailment"));
        QCOMPARE(spokenName(child<QListWidget>(page, "lstSalze")), QStringLiteral("The 12 Additional Salts"));
        QCOMPARE(spokenName(child<QLineEdit>(page, "txtResult")), QStringLiteral("3. Result of your choice:"));
    }

    // Tab runs from the lists down the note column in its visible order (Kali. Phos.
    // above Kali. Mur.) to the Result box.
    void tabOrder()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        auto *list = child<QListWidget>(page, "lstSalze");
        list->setFocus();
        QStringList reached;
        for (int i = 0; i < 13; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached,
            QStringList({ "lblCalcFluor", "lblCalcPhos", "lblCalcSulph", "lblFerrPhos", "lblKaliPhos", "lblKaliMur",
                "lblKaliSulph", "lblMagPhos", "lblNatMur", "lblNatPhos", "lblNatSulph", "lblSilica", "txtResult" }));
    }

    void additionalSalt()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        clickAilment(page, "Asthma");
        clickNote(page, "Mag. Phos.");
        clickList(page, "lstSalze", 8);
        QCOMPARE(child<QListWidget>(page, "lstSalze")->item(8)->text(), QStringLiteral("Lungs and Skin"));
        QCOMPARE(result(page), QStringLiteral("Arsenum Jodatum"));
        QCOMPARE(highlighted(page), QStringList());
        QStringList expected(12);
        expected[1] = expected[6] = expected[10] = CellSaltsPage::AdditionalMessage;
        QCOMPARE(notes(page), expected);
        QCOMPARE(CellSaltsPage::AdditionalMessage,
            QStringLiteral("The 12 Additional Salts are directly displayed in the Result box."));
        // The ailment list keeps its selection.
        QCOMPARE(child<QListWidget>(page, "lstAilment")->currentRow(), row(page, "Asthma"));

        // A note click afterwards names the note's salt.
        clickNote(page, "Kali. Sulph.");
        QCOMPARE(result(page), QStringLiteral("Kali. Sulph."));
        QCOMPARE(highlighted(page), QStringList { "Kali. Sulph." });
        QCOMPARE(notes(page), expected);

        // Every row by the arrow keys.
        auto *list = child<QListWidget>(page, "lstSalze");
        for (int i = 9; i < 16; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(result(page), page->additionalSalts()[i].result);
        }

        // An ailment afterwards empties the result and the three messages.
        clickAilment(page, "Asthma");
        QCOMPARE(result(page), QString());
        QCOMPARE(notes(page), expectedNotes(page, "Asthma"));
    }

    void profilesOneAtATime()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        clickAilment(page, "Asthma");
        clickNote(page, "Mag. Phos.");
        child<QPushButton>(page, "cmdMagPhos")->click();
        QVERIFY(pages().existing("frmMagPhos"));
        QVERIFY(pages().existing("frmMagPhos")->isVisible());
        child<QPushButton>(page, "cmdSilica")->click();
        flushDeletions();
        for (const cellsalts::Salt &s : page->salts())
            QCOMPARE(bool(pages().existing(s.page)), s.page == QLatin1String("frmSilica"));
        Page *silica = pages().existing("frmSilica");
        child<QPushButton>(page, "cmdSilica")->click();
        QCOMPARE(pages().existing("frmSilica"), silica);
        // The advisor is untouched.
        QVERIFY(pages().existing("frmCellSalts"));
        QCOMPARE(result(page), QStringLiteral("Mag. Phos."));
        QCOMPARE(notes(page), expectedNotes(page, "Asthma"));

        // Closed by its close box, it comes back fresh.
        auto *box = child<RichTextBox>(silica, "RichTextBox1");
        box->setText(QStringLiteral("typed over"));
        silica->close();
        flushDeletions();
        QVERIFY(!pages().existing("frmSilica"));
        child<QPushButton>(page, "cmdSilica")->click();
        Page *again = pages().existing("frmSilica");
        QVERIFY(again);
        QVERIFY(child<RichTextBox>(again, "RichTextBox1")->text().contains(QStringLiteral("Silicic Oxide (Silica)")));
    }

    void profilePages_data()
    {
        QTest::addColumn<int>("salt");
        for (int i = 0; i < 12; ++i)
            QTest::newRow(qPrintable(NoteLabels[i].mid(3))) << i;
    }

    void profilePages()
    {
        QFETCH(int, salt);
        TestProgram program;
        CellSaltsPage *page = advisor();
        const cellsalts::Salt s = page->salts()[salt];
        child<QPushButton>(page, s.button)->click();
        Page *profile = pages().existing(s.page);
        QVERIFY(profile);
        QCOMPARE(profile->windowTitle(), s.caption);
        auto *box = child<RichTextBox>(profile, s.box);
        QVERIFY(box);
        const QStringList body = cellsalts::profileBody(s.page);
        QCOMPARE(rtf::blockTexts(*box->document()),
            QStringLiteral("\n\t") + s.heading + QStringLiteral("\n\n\t") + body.join(QStringLiteral("\n\t")));
        // The small box comes first by Tab and lies over the document's corner.
        auto *text1 = child<QPlainTextEdit>(profile, "Text1");
        QVERIFY(text1);
        QCOMPARE(controls::designedPlace(text1)->width, salt == 0 ? 270 : 255);
        QCOMPARE(profile->childAt(text1->geometry().center()), text1->viewport());
        QWidget *first = profile->nextInFocusChain();
        while (first != profile && first->focusPolicy() == Qt::NoFocus)
            first = first->nextInFocusChain();
        QCOMPARE(first, text1);
    }

    void noEscape()
    {
        TestProgram program;
        CellSaltsPage *page = advisor();
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        QTest::keyClick(page, Qt::Key_Escape);
        flushDeletions();
        QVERIFY(!program.ended());
        QCOMPARE(pages().existing("frmCellSalts"), page);
    }
};

QTEST_MAIN(TestCellSaltsPage)
#include "tst_cellsaltspage.moc"
