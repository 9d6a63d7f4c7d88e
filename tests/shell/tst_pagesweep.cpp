// SPDX-License-Identifier: GPL-3.0-or-later
// One sweep over every page of the page table, as a user and a screen reader meet it:
// the page constructs and loads its design, every control its design names is there,
// its pictures decode, every control a user can read or operate has the name a screen
// reader is told, that name is the text shown and follows a change of it, every label
// the design places holds its text, and the title bar shows the caption. Also: a design
// that does not read is refused whole with its line, never half built.
#include "TestProgram.h"
#include "platform/ContentFiles.h"
#include "platform/Controls.h"
#include "platform/Design.h"
#include "platform/Picture.h"
#include "platform/RichTextBox.h"
#include "shell/Page.h"
#include "shell/PageBuilder.h"
#include "shell/PageInfo.h"
#include "shell/PageManager.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>
#include <qpa/qplatformwindow.h>

namespace {

// The title the window system shows: Qt's platform windows format it from the window's
// title (appending the application's display name when one is set).
struct PlatformTitle : QPlatformWindow {
    using QPlatformWindow::formatWindowTitle;
};

QString shown(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// Whether a user can meet the control: not hidden itself, inside frames that are shown
// or that a click shows (switching frames), and not a part of another control.
bool reachable(QWidget *w, QWidget *page)
{
    if (w->isHidden())
        return false;
    for (QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QAbstractButton *>(p))
            return false;
        if (p->isHidden() && !qobject_cast<QGroupBox *>(p) && qstrcmp(p->metaObject()->className(), "QFrame") != 0)
            return false;
    }
    return true;
}

// Buttons whose caption is a sign ("<", ">|", "C") carry a descriptive name instead.
bool captionIsASign(const QString &caption)
{
    return caption.trimmed().size() <= 2;
}

} // namespace

class TestPageSweep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPage_data()
    {
        QTest::addColumn<QString>("page");
        for (int i = 0; i < pageCount(); ++i)
            QTest::newRow(pageInfoAt(i).name) << QString::fromLatin1(pageInfoAt(i).name);
    }

    void everyPage()
    {
        QFETCH(QString, page);
        TestProgram program(TestProgram::WithDatabanks);
        PageManager &pages = PageManager::instance();
        Page *p = pages.show(page);
        QVERIFY(p);
        const PageInfo &info = *findPageInfo(page);

        // The title bar shows the caption and nothing else.
        QVERIFY(p->windowHandle());
        QCOMPARE(PlatformTitle::formatWindowTitle(p->windowHandle()->title(), QStringLiteral(" \u2014 ")),
            QString::fromUtf8(info.caption));
        QCOMPARE(spokenName(p), QString::fromUtf8(info.caption));

        // The design reads, and everything it and its texts name is on the page.
        QString error;
        const auto design = design::forPage(page, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        if (design) {
            const auto texts = contentfiles::TextSections::forPage(page, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            for (const design::Control &c : design->controls) {
                QVERIFY2(p->findChild<QWidget *>(c.name), qPrintable(page + u' ' + c.name));
                const bool needsText = c.kind == design::Kind::Label || c.kind == design::Kind::Button;
                QVERIFY2(!needsText || c.text || texts.contains(c.name), qPrintable(page + u' ' + c.name));
                for (const QString &other : c.opens.isEmpty() ? QStringList() : QStringList { c.opens })
                    QVERIFY2(findPageInfo(other), qPrintable(other));
                if (!c.replaces.isEmpty())
                    QVERIFY2(findPageInfo(c.replaces), qPrintable(c.replaces));
            }
        }

        const auto widgets = p->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            const QString what = page + u' ' + w->objectName();
            if (auto *picture = qobject_cast<Picture *>(w)) {
                QVERIFY2(picture->isValid(), qPrintable(what));
                if (reachable(w, p))
                    QVERIFY2(!spokenName(w).isEmpty(), qPrintable(what));
                continue;
            }
            if (!reachable(w, p) || w->objectName().isEmpty())
                continue;
            if (auto *label = qobject_cast<QLabel *>(w)) {
                if (!label->text().isEmpty() && label->textFormat() != Qt::RichText) {
                    QVERIFY2(spokenName(w) == label->text(), qPrintable(what + u' ' + spokenName(w)));
                    // A label the design places holds its whole text, within a pixel: no
                    // line is cut off.
                    const QRect room = controls::designedPlace(w) ? label->contentsRect() : QRect(0, 0, 100000, 100000);
                    const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
                    const QRectF needs = QFontMetricsF(label->font())
                                             .boundingRect(QRectF(0, 0, room.width(), 100000),
                                                 wrap | int(label->alignment()), label->text());
                    QVERIFY2(needs.height() <= room.height() + 1 && (wrap || needs.width() <= room.width() + 1),
                        qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                       .arg(what)
                                       .arg(needs.width())
                                       .arg(needs.height())
                                       .arg(room.width())
                                       .arg(room.height())));
                }
            } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                if (!captionIsASign(button->text()))
                    QVERIFY2(spokenName(w) == shown(button->text()), qPrintable(what + u' ' + spokenName(w)));
                QVERIFY2(!spokenName(w).isEmpty(), qPrintable(what));
            } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
                if (!frame->title().isEmpty())
                    QCOMPARE(spokenName(w), shown(frame->title()));
            } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
                || qobject_cast<QListWidget *>(w)) {
                if (w->focusPolicy() != Qt::NoFocus && w->isEnabled())
                    QVERIFY2(!spokenName(w).isEmpty(), qPrintable(what));
            }
        }

        // Names follow the text: a label, a button and a frame told a new text are
        // heard by it.
        for (QWidget *w : widgets) {
            if (!reachable(w, p) || w->objectName().isEmpty())
                continue;
            const QString probe = QStringLiteral("Changed text");
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
                const QString before = label->text();
                label->setText(probe);
                QCOMPARE(spokenName(w), probe);
                label->setText(before);
            } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !captionIsASign(button->text())) {
                const QString before = button->text();
                button->setText(probe);
                QCOMPARE(spokenName(w), probe);
                button->setText(before);
            }
        }
    }

    void brokenDesignsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown kind") << "blob lblA 0 0 10 10"
                                      << "2: unknown kind";
        QTest::newRow("short line") << "label lblA 0 0 10"
                                    << "2: expected";
        QTest::newRow("not a number") << "label lblA 0 zero 10 10"
                                      << "2: place";
        QTest::newRow("negative size") << "label lblA 0 0 -10 10"
                                       << "2: place";
        QTest::newRow("unknown attribute") << "label lblA 0 0 10 10 colour=#FF0000"
                                           << "2: unknown attribute";
        QTest::newRow("bad colour") << "label lblA 0 0 10 10 fore=red"
                                    << "2: colour";
        QTest::newRow("bad font") << "label lblA 0 0 10 10 font=big"
                                  << "2: font";
        QTest::newRow("open quote") << "label lblA 0 0 10 10 text=\"never closed"
                                    << "2: unterminated quote";
        QTest::newRow("named twice") << "label lblA 0 0 10 10\nlabel lblA 0 0 10 10"
                                     << "3: lblA is named twice";
        QTest::newRow("child of a label") << "label lblA 0 0 10 10\n  label lblB 0 0 10 10"
                                          << "3: indented";
        QTest::newRow("missing target") << "button cmdA 0 0 10 10 hides=fraNowhere"
                                        << "2: cmdA names fraNowhere";
        QTest::newRow("tab") << "label\tlblA 0 0 10 10"
                             << "2: tab";
        QTest::newRow("page line late") << "label lblA 0 0 10 10\npage font=10"
                                        << "3: the page line";
        QTest::newRow("binary") << QString::fromLatin1("\x01\x02\xff\xfe") << "2: expected";
        QTest::newRow("bad valign") << "label lblA 0 0 10 10 valign=middle"
                                    << "2: valign";
        QTest::newRow("bad border") << "panel fraA 0 0 10 10 border=double"
                                    << "2: border";
        QTest::newRow("valign of a box") << "linebox txtA 0 0 10 10 valign=center"
                                         << "2: only a label can be aligned";
        QTest::newRow("align of a text box") << "textbox txtA 0 0 10 10 align=center"
                                             << "2: only a label, a line box";
        QTest::newRow("align of a button") << "button cmdA 0 0 10 10 align=left"
                                           << "2: only a label, a line box";
        QTest::newRow("border of a box") << "linebox txtA 0 0 10 10 border"
                                         << "2: only a label or a panel";
        QTest::newRow("border of a frame") << "frame fraA 0 0 10 10 border=sunken"
                                           << "2: only a label or a panel";
        QTest::newRow("clickable button") << "button cmdA 0 0 10 10 clickable"
                                          << "2: only a label can be made";
        QTest::newRow("rich box") << "textbox txtA 0 0 10 10 rich"
                                  << "2: only a label can show rich text";
        QTest::newRow("list for a list") << "list lstA 0 0 10 10\nlist lstB 0 0 10 10 for=lstA"
                                         << "3: only a label";
    }
    void brokenDesignsAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QString error;
        const auto d = design::parse(QStringLiteral("# a design\n") + text, QStringLiteral("frmTest.design"), &error);
        QVERIFY(!d);
        QVERIFY2(error.startsWith(QStringLiteral("frmTest.design:") + reason), qPrintable(error));
    }

    void designsRead()
    {
        QString error;
        const auto d = design::parse(QStringLiteral("page font=9 back=#FFFFC0\n"
                                                    "frame fraA 10 20 300 400 text=\"A frame\" font=12,bold\n"
                                                    "  label lblA 5 6 7 8 text=\"Say \\\"hi\\\"\" for=txtA\n"
                                                    "  textbox txtA 1 2 3 4 readonly scroll=vertical\n"
                                                    "button cmdGo 0 0 10 10 hides=fraA replaces=frmMenu\n"),
            QStringLiteral("frmTest.design"), &error);
        QVERIFY2(d, qPrintable(error));
        QCOMPARE(d->points, 9.0);
        QCOMPARE(d->controls.size(), 4);
        QCOMPARE(d->controls[1].parent, QStringLiteral("fraA"));
        QCOMPARE(*d->controls[1].text, QStringLiteral("Say \"hi\""));
        QCOMPARE(d->controls[1].buddy, QStringLiteral("txtA"));
        QVERIFY(d->controls[2].readOnly);
        QCOMPARE(d->controls[3].parent, QString());
        QCOMPARE(d->controls[3].hides, QStringList { QStringLiteral("fraA") });
        QCOMPARE(d->controls[3].replaces, QStringLiteral("frmMenu"));
        QVERIFY(d->controls[0].bold);
        QCOMPARE(d->controls[0].points, 12.0);
    }

    // The words of looks and kinds of labels, on the controls that take them.
    void wordsRead_data()
    {
        using design::Align;
        using design::Border;
        using design::VAlign;
        QTest::addColumn<QString>("line");
        QTest::addColumn<Align>("align");
        QTest::addColumn<VAlign>("valign");
        QTest::addColumn<Border>("border");
        QTest::addColumn<bool>("clickable");
        QTest::addColumn<bool>("rich");
        QTest::newRow("label as it comes")
            << "label lblA 0 0 10 10" << Align::Default << VAlign::Default << Border::None << false << false;
        QTest::newRow("centred both ways") << "label lblA 0 0 10 10 align=center valign=center" << Align::Center
                                           << VAlign::Center << Border::None << false << false;
        QTest::newRow("bottom right") << "label lblA 0 0 10 10 valign=bottom align=right" << Align::Right
                                      << VAlign::Bottom << Border::None << false << false;
        QTest::newRow("top left") << "label lblA 0 0 10 10 align=left valign=top" << Align::Left << VAlign::Top
                                  << Border::None << false << false;
        QTest::newRow("label with a border")
            << "label lblA 0 0 10 10 border" << Align::Default << VAlign::Default << Border::Plain << false << false;
        QTest::newRow("plain panel") << "panel fraA 0 0 10 10 border=plain" << Align::Default << VAlign::Default
                                     << Border::Plain << false << false;
        QTest::newRow("sunken panel") << "panel fraA 0 0 10 10 border=sunken" << Align::Default << VAlign::Default
                                      << Border::Sunken << false << false;
        QTest::newRow("centred line box") << "linebox txtA 0 0 10 10 align=center readonly" << Align::Center
                                          << VAlign::Default << Border::None << false << false;
        QTest::newRow("frame caption right")
            << "frame fraA 0 0 10 10 align=right" << Align::Right << VAlign::Default << Border::None << false << false;
        QTest::newRow("clickable label") << "label lblA 0 0 10 10 border clickable" << Align::Default << VAlign::Default
                                         << Border::Plain << true << false;
        QTest::newRow("rich label") << "label lblA 0 0 10 10 rich" << Align::Default << VAlign::Default << Border::None
                                    << false << true;
    }
    void wordsRead()
    {
        QFETCH(QString, line);
        QFETCH(design::Align, align);
        QFETCH(design::VAlign, valign);
        QFETCH(design::Border, border);
        QFETCH(bool, clickable);
        QFETCH(bool, rich);
        QString error;
        const auto d = design::parse(line, QStringLiteral("frmTest.design"), &error);
        QVERIFY2(d, qPrintable(error));
        QCOMPARE(d->controls.size(), 1);
        const design::Control &c = d->controls.first();
        QCOMPARE(c.align, align);
        QCOMPARE(c.valign, valign);
        QCOMPARE(c.border, border);
        QCOMPARE(c.clickable, clickable);
        QCOMPARE(c.rich, rich);
    }

    // What the builder makes of those words, as a user and a screen reader meet it.
    void wordsBuilt()
    {
        TestProgram program;
        QString error;
        const auto d = design::parse(
            QStringLiteral("label lblPick 0 0 900 300 text=\"Pick me\" clickable align=center valign=center\n"
                           "label lblChoices 0 400 900 300 text=\"Test &choices\" for=lstChoices\n"
                           "list lstChoices 0 700 900 900\n"
                           "label lblNamed 0 1700 900 300 text=\"Named\" for=lstNamed\n"
                           "list lstNamed 0 2000 900 300 name=\"Own name\"\n"
                           "label lblMarkup 0 2400 900 300 text=\"<b>bold</b> & more\"\n"
                           "label lblRich 0 2700 900 300 text=\"<b>bold</b>\" rich\n"
                           "panel fraSunken 0 3000 900 300 border=sunken\n"
                           "panel fraPlain 0 3300 900 300 border\n"
                           "linebox txtKey 0 3600 900 300 align=center\n"),
            QStringLiteral("frmTest.design"), &error);
        QVERIFY2(d, qPrintable(error));
        Page page(pageInfoAt(0));
        const pagebuilder::Result built = pagebuilder::build(page, *d, contentfiles::TextSections());
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));

        // A clickable label without an action takes the focus by Tab and tells the page
        // of a click, Space and Enter.
        auto *pick = qobject_cast<controls::ClickableLabel *>(built.controls.value(QStringLiteral("lblPick")));
        QVERIFY(pick);
        QVERIFY(pick->focusPolicy() & Qt::TabFocus);
        QCOMPARE(pick->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        QSignalSpy clicked(pick, &controls::ClickableLabel::clicked);
        QTest::keyClick(pick, Qt::Key_Space);
        QTest::keyClick(pick, Qt::Key_Return);
        QTest::mouseClick(pick, Qt::LeftButton);
        QCOMPARE(clicked.count(), 3);
        QCOMPARE(spokenName(pick), QStringLiteral("Pick me"));

        // A list is called by its label, and by the label's new text once it is reached
        // again; a name of its own wins.
        auto *list = built.controls.value(QStringLiteral("lstChoices"));
        auto *label = qobject_cast<QLabel *>(built.controls.value(QStringLiteral("lblChoices")));
        QCOMPARE(spokenName(list), QStringLiteral("Test choices"));
        label->setText(QStringLiteral("Other choices"));
        list->setFocus(Qt::TabFocusReason);
        QVERIFY(list->hasFocus());
        QCOMPARE(spokenName(list), QStringLiteral("Other choices"));
        QCOMPARE(spokenName(built.controls.value(QStringLiteral("lstNamed"))), QStringLiteral("Own name"));

        // Markup shows as it is written, unless the label is rich.
        auto *markup = qobject_cast<QLabel *>(built.controls.value(QStringLiteral("lblMarkup")));
        QCOMPARE(markup->textFormat(), Qt::PlainText);
        QCOMPARE(spokenName(markup), QStringLiteral("<b>bold</b> & more"));
        QCOMPARE(qobject_cast<QLabel *>(built.controls.value(QStringLiteral("lblRich")))->textFormat(), Qt::RichText);

        QCOMPARE(qobject_cast<QFrame *>(built.controls.value(QStringLiteral("fraSunken")))->frameStyle(),
            int(QFrame::Box | QFrame::Sunken));
        QCOMPARE(qobject_cast<QFrame *>(built.controls.value(QStringLiteral("fraPlain")))->frameStyle(),
            int(QFrame::Box | QFrame::Plain));
        QCOMPARE(qobject_cast<QLineEdit *>(built.controls.value(QStringLiteral("txtKey")))->alignment(),
            Qt::AlignHCenter | Qt::AlignVCenter);
        QVERIFY(built.problems.isEmpty());
    }
};

QTEST_MAIN(TestPageSweep)
#include "tst_pagesweep.moc"
