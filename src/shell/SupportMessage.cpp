// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SupportMessage.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace support {

QString address()
{
    return QStringLiteral("support@korvalis.example");
}

QString alternativeAddress()
{
    return QStringLiteral("help@korvalis.example");
}

QString subject()
{
    return QStringLiteral("Support Simillon");
}

QString fileName()
{
    return QStringLiteral("Support.eml");
}

QString templateText(const QString &executablePath)
{
    const QString NL = QStringLiteral("\r\n");
    QString t;
    t += QStringLiteral("Full Name (required): ") + NL;
    t += QStringLiteral("Email (required): ") + NL;
    t += QStringLiteral("Phone/Fax: ") + NL;
    t += QStringLiteral("Operating System (required) Win98/ME/XP/etc: ") + NL;
    t += NL;
    t += QStringLiteral("Description of problem: ") + NL;
    t += NL + NL + NL + NL;
    t += QStringLiteral("Installation_Path: ") + NL;
    t += executablePath;
    return t;
}

QByteArray messageFile(const QString &to, const QString &subject, const QString &body)
{
    QString text = body;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(u'\n', QStringLiteral("\r\n"));

    QByteArray data;
    data += "To: \"" + to.toUtf8() + "\"\r\n";
    data += "Subject: " + subject.toUtf8() + "\r\n";
    data += "X-Unsent: 1\r\n";
    // A message without a declared character set is read as plain ASCII: a name such as
    // "José" would reach the maker garbled. A body beyond ASCII is therefore declared as
    // UTF-8; a message all in ASCII keeps the three header lines alone. (The address and
    // subject are the program's own, in ASCII.)
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        data += "MIME-Version: 1.0\r\n";
        data += "Content-Type: text/plain; charset=UTF-8\r\n";
        data += "Content-Transfer-Encoding: 8bit\r\n";
    }
    data += "\r\n";
    data += text.toUtf8();
    data += "\r\n";
    return data;
}

bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("a folder of that name is in the way"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (out.write(data) != data.size()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return fail(reason);
    }
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

} // namespace support
