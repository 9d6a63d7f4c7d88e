// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Picture.h"

#include "platform/PictureCache.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {

constexpr qint64 LargestDrawing = 16 * 1024 * 1024;
constexpr int SettledMs = 1000;

// True when every pixel of a premultiplied ARGB32 image is fully opaque.
bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

// A drawing decoded by Qt's SVG image plugin. The plugin, and the SVG library with it,
// is loaded the first time a drawing has to be rendered: a start that finds every
// picture it shows kept in the cache never loads them.
class Decoder {
public:
    explicit Decoder(const QByteArray &drawing)
    {
        m_buffer.setData(drawing);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setFormat("svg");
    }
    // The drawing's own size; invalid when it does not decode.
    QSize size() { return m_reader.size(); }
    // The whole drawing scaled into `pixels`, on a transparent ground.
    QImage read(QSize pixels)
    {
        m_reader.setScaledSize(pixels);
        return m_reader.read();
    }

private:
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace

Picture::Picture(QWidget *parent)
    : QWidget(parent)
{
}

Picture::~Picture() = default;

bool Picture::setSource(const QString &path)
{
    m_source = path;
    m_drawing.clear();
    m_image = {};
    m_imageSize = {};
    if (m_keepLater)
        m_keepLater->stop();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= LargestDrawing)
        m_drawing = file.readAll();
    if (!m_drawing.contains("<svg"))
        m_drawing.clear();
    update();
    return !m_drawing.isEmpty();
}

bool Picture::isValid() const
{
    return !m_drawing.isEmpty() && Decoder(m_drawing).size().isValid();
}

void Picture::render(qreal ratio)
{
    // Only the drawing's own area is rendered (and kept); paintEvent centres it.
    m_image = {};
    if (m_drawing.isEmpty())
        return;
    Decoder decoder(m_drawing);
    QSizeF drawn = decoder.size();
    if (drawn.isEmpty())
        return;
    drawn.scale(m_imageSize, Qt::KeepAspectRatio);
    m_image = decoder.read(drawn.toSize().boundedTo(m_imageSize).expandedTo(QSize(1, 1)));
    if (m_image.isNull())
        return;
    m_image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // An opaque rendering (most drawings paint their whole area) is kept as RGB32, the
    // same bits, which is drawn as a plain copy instead of being blended pixel by pixel.
    if (isOpaque(m_image))
        m_image.reinterpretAsFormat(QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    if (!m_keptOnce) {
        m_keptOnce = true;
        keep();
    } else {
        if (!m_keepLater) {
            m_keepLater = new QTimer(this);
            m_keepLater->setSingleShot(true);
            m_keepLater->setInterval(SettledMs);
            connect(m_keepLater, &QTimer::timeout, this, [this] {
                keep();
                releaseKeptImage();
            });
        }
        m_keepLater->start();
    }
}

bool Picture::drawKept(QPainter &painter)
{
    picturecache::Reader kept;
    if (!kept.open(m_imageKey))
        return false;
    const qreal ratio = kept.devicePixelRatio();
    const QPoint at = centred(kept.size(), ratio);
    // Bands meet exactly where a row's place in points is exact: at a ratio of 1, 2, 4…
    // At another ratio the rows are read whole and drawn at once.
    const int whole = qRound(ratio);
    const bool exact = ratio == whole && whole > 0 && (whole & (whole - 1)) == 0;
    const int band = exact ? kept.rowsPerBand() : kept.size().height();
    for (QImage rows = kept.nextRows(band); !rows.isNull(); rows = kept.nextRows(band))
        painter.drawImage(QPointF(at.x(), at.y() + (kept.rowsRead() - rows.height()) / ratio), rows);
    if (kept.rowsRead() < kept.size().height()) {
        // The entry was cut short while it was read: what follows draws below its rows.
        if (kept.rowsRead() > 0)
            painter.setClipRect(QRectF(0, at.y() + kept.rowsRead() / ratio, width(), height()));
        return false;
    }
    m_imageKept = true;
    return true;
}

QPoint Picture::centred(QSize pixels, qreal ratio) const
{
    const QSize shown = (QSizeF(pixels) / ratio).toSize();
    return QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2);
}

void Picture::keep()
{
    m_imageKept = picturecache::store(m_imageKey, m_image);
}

void Picture::releaseKeptImage()
{
    if (!m_imageKept || m_image.isNull())
        return;
    m_image = {};
}

void Picture::paintEvent(QPaintEvent *)
{
    if (m_drawing.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    QPainter painter(this);
    if (m_image.isNull() || pixels != m_imageSize) {
        if (pixels != m_imageSize && m_keepLater)
            m_keepLater->stop(); // what it would keep is no longer shown
        m_image = {};
        // The key is the drawing's digest at this size: made again only for a new size,
        // ratio or drawing, not on each paint after a kept rendering was let go.
        if (pixels != m_imageSize || ratio != m_imageRatio)
            m_imageKey = picturecache::key(m_drawing, pixels, ratio);
        m_imageSize = pixels;
        m_imageRatio = ratio;
        m_imageKept = false;
        // A kept rendering is drawn from its file a band of rows at a time, and never
        // held whole: the window's backing store has the pixels, and a later paint reads
        // them again. A page shown at full size then does not hold its pictures twice.
        if (drawKept(painter))
            return;
        render(ratio);
    }
    if (m_image.isNull())
        return;
    painter.drawImage(centred(m_image.size(), m_image.devicePixelRatio()), m_image);
    painter.end();
    if (m_imageKept && !m_releaseQueued) {
        m_releaseQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_releaseQueued = false;
            releaseKeptImage();
        });
    }
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
