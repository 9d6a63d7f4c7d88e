// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The support request: the template the user completes and the unsent message file
// that the desktop's mail program opens ready to send. No widgets here.
namespace support {

// The maker's support address and the alternative one.
QString address();
QString alternativeAddress();
// The subject of every support message.
QString subject();
// The name of the message file in the program folder.
QString fileName();

// The template: eleven lines each ended by CR LF, then the full path of the running
// program's executable (never shortened), without a line end after it.
QString templateText(const QString &executablePath);

// The message file: To, Subject and X-Unsent header lines, an empty line, then the
// body with its line breaks as CR LF and a final CR LF. Text is UTF-8; a message with
// text beyond ASCII says so in three MIME header lines after X-Unsent.
QByteArray messageFile(const QString &to, const QString &subject, const QString &body);

// Writes `data` to `path` under a temporary name and moves it into place, so that a
// failed write leaves any earlier file whole. False with a reason in `error` on failure.
bool writeFile(const QString &path, const QByteArray &data, QString *error);

} // namespace support
