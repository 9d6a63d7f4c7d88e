// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PictureCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace picturecache {
namespace {

// The file layout: a fixed header, then the rows of pixels as they lie in memory.
constexpr char Magic[6] = { 'S', 'M', 'P', 'I', 'C', '3' };
// The pixels: premultiplied ARGB32, or opaque RGB32, which draws as a plain copy.
enum PixelFormat : quint16 { Premultiplied = 0, Opaque = 1 };
struct Header {
    char magic[6];
    quint16 format;
    quint32 width, height, bytesPerLine;
    quint32 ratioMilli; // device pixel ratio, in thousandths
};
static_assert(sizeof(Header) == 24);

constexpr int KeptEntries = 48;
constexpr qint64 LargestEntry = 64 * 1024 * 1024;

QString &testFolder()
{
    static QString path;
    return path;
}

QString fileFor(const QByteArray &key)
{
    return QDir(folder()).filePath(QString::fromLatin1(key) + QStringLiteral(".pic"));
}

// Removes the oldest entries beyond the number kept.
void prune(const QDir &dir)
{
    QFileInfoList entries = dir.entryInfoList({ QStringLiteral("*.pic") }, QDir::Files, QDir::Time);
    for (int i = KeptEntries; i < entries.size(); ++i)
        QFile::remove(entries[i].filePath());
}

} // namespace

QString folder()
{
    if (!testFolder().isEmpty())
        return testFolder();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures");
}

void setFolderForTesting(const QString &path)
{
    testFolder() = path;
}

QByteArray key(const QByteArray &drawing, QSize pixels, qreal devicePixelRatio)
{
    // A kept rendering is found by its drawing's content. The entries are the user's own
    // files and are checked when read: the name need only tell drawings apart, which
    // 128 bits of MD5 do for half the work of SHA-1.
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(drawing);
    // The renderer's version is part of the key: another version may draw differently.
    const QByteArray facts = QByteArrayLiteral(QT_VERSION_STR)
        + (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? " le v3 " : " be v3 ") + QByteArray::number(pixels.width()) + 'x'
        + QByteArray::number(pixels.height()) + '@' + QByteArray::number(qRound(devicePixelRatio * 1000));
    hash.addData(facts);
    return hash.result().toHex();
}

bool Reader::open(const QByteArray &key)
{
    // The entry is read, never mapped: another program may truncate or rewrite the file
    // at any time, and pixels mapped from a file that has shrunk kill the program when
    // they are touched. What is read is checked against the header before it is used,
    // and a short read (the file shrank after it was opened) ends the rows early.
    m_file.close();
    m_size = {};
    m_row = 0;
    m_file.setFileName(fileFor(key));
    // Unbuffered: the rows go straight into the band's buffer.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const qint64 size = m_file.size();
    Header header;
    if (size < qint64(sizeof(Header)) || size > LargestEntry
        || m_file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header)) {
        m_file.close();
        return false;
    }
    const quint32 width = qFromLittleEndian(header.width), height = qFromLittleEndian(header.height);
    const quint32 bytesPerLine = qFromLittleEndian(header.bytesPerLine);
    const quint16 format = qFromLittleEndian(header.format);
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0 || (format != Premultiplied && format != Opaque)
        || width == 0 || height == 0 || width > 16384 || height > 16384 || bytesPerLine < width * 4
        || bytesPerLine % 4 != 0 || qint64(sizeof(Header)) + qint64(bytesPerLine) * height != size) {
        m_file.close();
        return false;
    }
    m_size = QSize(int(width), int(height));
    m_bytesPerLine = int(bytesPerLine);
    m_ratio = qFromLittleEndian(header.ratioMilli) / 1000.0;
    m_format = format == Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    return true;
}

int Reader::rowsPerBand() const
{
    constexpr int BandBytes = 64 * 1024;
    return std::max(8, BandBytes / std::max(1, m_bytesPerLine));
}

QImage Reader::nextRows(int rows)
{
    rows = std::min(rows, m_size.height() - m_row);
    if (!m_file.isOpen() || rows <= 0)
        return {};
    const qint64 bytes = qint64(rows) * m_bytesPerLine;
    if (m_bufferBytes < bytes) {
        m_buffer = std::make_unique_for_overwrite<quint32[]>(size_t(bytes) / 4); // rows of whole pixels
        m_bufferBytes = bytes;
    }
    if (m_file.read(reinterpret_cast<char *>(m_buffer.get()), bytes) != bytes) {
        m_file.close(); // cut short: no more rows
        return {};
    }
    m_row += rows;
    QImage band(reinterpret_cast<const uchar *>(m_buffer.get()), m_size.width(), rows, m_bytesPerLine, m_format);
    band.setDevicePixelRatio(m_ratio);
    return band;
}

QImage find(const QByteArray &key)
{
    Reader reader;
    if (!reader.open(key))
        return {};
    QImage image(reader.size(), reader.format());
    if (image.isNull())
        return {};
    for (int y = 0; y < image.height();) {
        const QImage rows = reader.nextRows(reader.rowsPerBand());
        if (rows.isNull())
            return {};
        for (int i = 0; i < rows.height(); ++i, ++y)
            std::memcpy(image.scanLine(y), rows.constScanLine(i), size_t(rows.width()) * 4);
    }
    image.setDevicePixelRatio(reader.devicePixelRatio());
    return image;
}

bool store(const QByteArray &key, const QImage &image)
{
    if (image.isNull()
        || (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32))
        return false;
    const QDir dir(folder());
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    Header header {};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.format = qToLittleEndian(quint16(image.format() == QImage::Format_RGB32 ? Opaque : Premultiplied));
    header.width = qToLittleEndian(quint32(image.width()));
    header.height = qToLittleEndian(quint32(image.height()));
    header.bytesPerLine = qToLittleEndian(quint32(image.bytesPerLine()));
    header.ratioMilli = qToLittleEndian(quint32(qRound(image.devicePixelRatio() * 1000)));
    QSaveFile file(fileFor(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reinterpret_cast<const char *>(&header), sizeof header);
    file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    if (!file.commit())
        return false;
    prune(dir);
    return true;
}

} // namespace picturecache
