// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <memory>

// Renderings of the page pictures kept on disk between runs, so that a page shown at a
// size it has been shown at before draws its picture from the stored pixels instead of
// rendering the drawing again. An entry is found by a key made of everything that
// decides its pixels; a missing, truncated or foreign file is simply not found. The
// cache is an optimisation only: when its folder cannot be written, nothing is stored.
namespace picturecache {

// The key of a rendering of the given drawing at a size in device pixels.
QByteArray key(const QByteArray &drawing, QSize pixels, qreal devicePixelRatio);

// The stored rendering, read from its file; null if there is none or the file is
// not a whole entry. The image owns its pixels: what happens to the file afterwards
// does not touch it.
QImage find(const QByteArray &key);

// A stored rendering read a band of rows at a time through a small buffer, so that it
// can be drawn without holding the whole image. It opens only a whole entry, as find()
// finds it; a file cut short while it is read ends the rows early.
class Reader {
public:
    bool open(const QByteArray &key);
    QSize size() const { return m_size; } // in pixels; empty when not open
    qreal devicePixelRatio() const { return m_ratio; }
    // Premultiplied ARGB32, or RGB32 for an opaque rendering.
    QImage::Format format() const { return m_format; }
    // Rows that fit the buffer of a band.
    int rowsPerBand() const;
    // The next rows (at most `rows`) as an image over the reader's buffer, valid until
    // the next call; null once every row is read, or when the file fell short.
    QImage nextRows(int rows);
    // The rows read so far.
    int rowsRead() const { return m_row; }

private:
    QFile m_file;
    QSize m_size;
    int m_bytesPerLine = 0;
    qreal m_ratio = 1;
    QImage::Format m_format = QImage::Format_ARGB32_Premultiplied;
    int m_row = 0;
    std::unique_ptr<quint32[]> m_buffer;
    qint64 m_bufferBytes = 0;
};

// Stores a rendering (premultiplied ARGB32, or RGB32 when it is opaque). Keeps the
// newest entries only. False when it could not be stored.
bool store(const QByteArray &key, const QImage &image);

// The cache folder: the user's cache location unless set for testing.
QString folder();
void setFolderForTesting(const QString &path);

} // namespace picturecache
