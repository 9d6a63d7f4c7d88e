// SPDX-License-Identifier: GPL-3.0-or-later
// The support page: the template, the message file it writes and opens, and what the
// user is told when that fails.
#include "TestProgram.h"

#include "platform/Twips.h"
#include "shell/PageManager.h"
#include "shell/SupportMessage.h"
#include "shell/SupportPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

QPlainTextEdit *supportText()
{
    return PageManager::instance().control<QPlainTextEdit>(QStringLiteral("frmSupport"), QStringLiteral("txtSupport"));
}

void send()
{
    PageManager::instance().control<QPushButton>(QStringLiteral("frmSupport"), QStringLiteral("cmdCallEmail"))->click();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSupportPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { twips::setDpiForTesting(96); }

    void templateLines()
    {
        // A long path is never cut short.
        const QString path = QStringLiteral("/opt/") + QString(300, u'x') + QStringLiteral("/simillon");
        const QStringList lines = support::templateText(path).split(QStringLiteral("\r\n"));
        const QStringList expected { QStringLiteral("Full Name (required): "), QStringLiteral("Email (required): "),
            QStringLiteral("Phone/Fax: "), QStringLiteral("Operating System (required) Win98/ME/XP/etc: "), QString(),
            QStringLiteral("Description of problem: "), QString(), QString(), QString(), QString(),
            QStringLiteral("Installation_Path: "), path };
        QCOMPARE(lines, expected);
        QVERIFY(!support::templateText(path).contains(u'\n' + path + u'\n'));
    }

    void pageShowsTheTemplateWithThisProgram()
    {
        TestProgram program;
        QPlainTextEdit *box = supportText();
        QVERIFY(box);
        const QString executable = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
        QCOMPARE(box->toPlainText(),
            support::templateText(executable).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(QDir::currentPath(), QDir(program.folder()).canonicalPath());
    }

    void messageFileWrittenAnewOnEachClick()
    {
        TestProgram program;
        supportText()->setPlainText(QStringLiteral("Full Name (required): Ann Lee\nDescription of problem: \n"
                                                   "The remedy page stays empty.\n\nThank you"));
        send();
        const QByteArray expected = "To: \"support@korvalis.example\"\r\n"
                                    "Subject: Support Simillon\r\n"
                                    "X-Unsent: 1\r\n"
                                    "\r\n"
                                    "Full Name (required): Ann Lee\r\nDescription of problem: \r\n"
                                    "The remedy page stays empty.\r\n\r\nThank you\r\n";
        const QString file = program.file(QStringLiteral("Support.eml"));
        QCOMPARE(readAll(file), expected);
        QCOMPARE(program.desktop.opened.size(), 1);
        QCOMPARE(program.desktop.opened.first(), QUrl::fromLocalFile(file));

        // The second click replaces the first file, whatever it held.
        supportText()->setPlainText(QStringLiteral("Short"));
        send();
        QCOMPARE(readAll(file),
            QByteArray("To: \"support@korvalis.example\"\r\nSubject: Support Simillon\r\n"
                       "X-Unsent: 1\r\n\r\nShort\r\n"));
        QCOMPARE(program.desktop.opened.size(), 2);
        QVERIFY(program.desktop.messages.isEmpty());

        // Text beyond ASCII is declared as UTF-8, so that the mail program reads it so.
        supportText()->setPlainText(QStringLiteral("Full Name (required): Jos\u00e9 M\u00fcller"));
        send();
        QCOMPARE(readAll(file),
            QByteArray("To: \"support@korvalis.example\"\r\nSubject: Support Simillon\r\nX-Unsent: 1\r\n"
                       "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                       "Content-Transfer-Encoding: 8bit\r\n\r\n"
                       "Full Name (required): Jos\xc3\xa9 M\xc3\xbcller\r\n"));
    }

    void failuresAreToldWithTheFile_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("written");
        QTest::newRow("file cannot be written") << true << true << false;
        QTest::newRow("no mail program") << false << false << true;
    }
    void failuresAreToldWithTheFile()
    {
        QFETCH(bool, blocked);
        QFETCH(bool, opens);
        QFETCH(bool, written);
        TestProgram program;
        const QString file = program.file(QStringLiteral("Support.eml"));
        if (blocked)
            QVERIFY(QDir(program.folder()).mkdir(QStringLiteral("Support.eml")));
        program.desktop.openAnswer = opens;
        send();
        QCOMPARE(program.desktop.messages.size(), 1);
        QVERIFY(program.desktop.messages.first().contains(QDir::toNativeSeparators(file)));
        QVERIFY(program.desktop.messages.first().contains(QStringLiteral("Nothing was sent")));
        QCOMPARE(QFileInfo(file).isFile(), written);
        QCOMPARE(program.desktop.opened.size(), blocked ? 0 : 1);
    }

    void reopeningShowsTheUntouchedTemplate()
    {
        TestProgram program;
        PageManager &pages = PageManager::instance();
        const QString fresh = supportText()->toPlainText();
        supportText()->setPlainText(QStringLiteral("edited"));
        pages.closeAndDiscard(QStringLiteral("frmSupport"));
        flushDeletions();
        QCOMPARE(supportText()->toPlainText(), fresh);
    }

    void addressesAndControlsAsDesigned()
    {
        TestProgram program;
        Page *page = PageManager::instance().show(QStringLiteral("frmSupport"));
        QCOMPARE(page->windowTitle(), QStringLiteral("Support Form"));
        QCOMPARE(
            page->findChild<QPushButton *>(QStringLiteral("cmdCallEmail"))->text(), QStringLiteral("Send Support"));
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("txtAddress"))->text(), support::address());
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("txtAlternative"))->text(), support::alternativeAddress());
        QCOMPARE(spokenName(supportText()), QStringLiteral("Your support request:"));
    }
};

QTEST_MAIN(TestSupportPage)
#include "tst_supportpage.moc"
