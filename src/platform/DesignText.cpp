// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesignText.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <optional>
#include <utility>

namespace designtext {
namespace {

// The faces drawn at sizes other than their layout size, by face and pixel size. A face
// at a size is a font engine with its own kept letters, so the list is bounded; a text
// that is shown holds its faces itself.
using SizedFaces = QHash<std::pair<QRawFont, int>, QRawFont>;
constexpr qsizetype MostSizedFaces = 128;

SizedFaces &sizedFaces()
{
    static auto *faces = new SizedFaces;
    return *faces;
}

QRawFont atSize(const QRawFont &face, int pixels)
{
    if (!face.isValid() || face.pixelSize() == pixels)
        return face;
    SizedFaces &faces = sizedFaces();
    const std::pair key(face, pixels);
    auto found = faces.constFind(key);
    if (found != faces.constEnd())
        return *found;
    if (faces.size() >= MostSizedFaces)
        faces.clear();
    static QPointer<QCoreApplication> cleared; // the application set to let go of them
    if (cleared != QCoreApplication::instance()) {
        // Let go of the engines while the application that made them still exists.
        cleared = QCoreApplication::instance();
        qAddPostRoutine([] { sizedFaces().clear(); });
    }
    QRawFont sized = face;
    sized.setPixelSize(pixels);
    faces.insert(key, sized);
    return sized;
}

int dpiOf(const QPaintDevice *device)
{
    return device ? device->logicalDpiY() : 96;
}

} // namespace

QFont layoutFont(const QFont &font, const QPaintDevice *device)
{
    QFont f = device ? QFont(font, device) : font;
    f.setPointSizeF(LayoutPoints);
    return f;
}

int pixelSize(const QFont &font, const QPaintDevice *device)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // As Qt turns a point size into the pixel size of its font engine.
    const qreal pixels = std::floor(font.pointSizeF() * dpiOf(device) / 72.0 * 100 + 0.5) / 100;
    return qRound(pixels);
}

Measure::Measure(const QFont &font, const QPaintDevice *device)
{
    const QFont laidOut = layoutFont(font, device);
    const int pixels = pixelSize(font, device);
    m_scale = qreal(pixels) / std::max(1, pixelSize(laidOut, device));
    m_face = atSize(QRawFont::fromFont(laidOut), pixels);
}

qreal Measure::height() const
{
    return m_face.ascent() + m_face.descent();
}

qreal Measure::ascent() const
{
    return m_face.ascent();
}

qreal Measure::leading() const
{
    return m_face.leading();
}

qreal Measure::averageCharWidth() const
{
    return m_face.averageCharWidth();
}

QSizeF Block::prepare(
    const QPaintDevice *device, QSize area, int flags, const QString &text, const QFont &font, Fit fit)
{
    if (text != m_text || font != m_font || area != m_area || flags != m_flags || fit != m_fit
        || dpiOf(device) != m_dpi) {
        m_text = text;
        m_font = font;
        m_area = area;
        m_flags = flags;
        m_fit = fit;
        m_dpi = dpiOf(device);
        layOut(device);
    }
    return m_taken;
}

void Block::draw(QPainter &painter, QPoint topLeft) const
{
    // A text larger than its area is cut at its edges, as a painter's text is.
    const bool overflows = m_taken.width() > m_area.width() || m_taken.height() > m_area.height();
    if (overflows) {
        painter.save();
        painter.setClipRect(QRect(topLeft, m_area), Qt::IntersectClip);
    }
    for (const QGlyphRun &run : std::as_const(m_runs))
        painter.drawGlyphRun(topLeft, run);
    if (overflows)
        painter.restore();
}

void Block::draw(QPainter &painter, const QRect &area, int flags, const QString &text, const QFont &font, Fit fit)
{
    prepare(painter.device(), area.size(), flags, text, font, fit);
    draw(painter, area.topLeft());
}

void Block::layOut(const QPaintDevice *device)
{
    m_runs.clear();
    // Line ends and tabs as a painter takes them: a new line at a line feed, a blank for a
    // carriage return or a tab.
    QString text = m_text;
    text.replace(u'\n', QChar::LineSeparator).replace(u'\r', u' ').replace(u'\t', u' ');
    QTextLayout layout(text);
    QFont font = m_font;
    bool wrap = (m_flags & Qt::TextWordWrap) && m_fit == Fit::Clip;
    QList<qreal> lineTops; // in pixels of the asked size
    std::optional<Measure> measure(std::in_place, font, device);
    qreal scale = 1;

    // Lines as a painter sets them: a leading between two lines, each line on a whole
    // pixel, in the line height of the asked size. A probe stops after the first line
    // when that line does not hold the whole text.
    const auto layOutIn = [&](const QFont &layoutFont, bool probe) {
        layout.clearLayout();
        layout.setFont(layoutFont);
        QTextOption option(Qt::Alignment(m_flags) & Qt::AlignHorizontal_Mask);
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        // A caption's lines follow one another without leading, as a button's always did.
        const bool captionLines = m_fit == Fit::Shrink;
        const qreal leading = captionLines ? 0 : std::max<qreal>(0, measure->leading());
        qreal height = -leading, width = 0;
        lineTops.clear();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(m_area.width() / scale);
            height = captionLines ? height + leading : std::ceil(height + leading);
            lineTops.append(height);
            height += measure->height();
            width = std::max(width, line.naturalTextWidth() * scale);
            if ((m_fit == Fit::Clip && height >= m_area.height())
                || (probe && line.textStart() + line.textLength() < text.size()))
                break;
        }
        layout.endLayout();
        m_taken = QSizeF(width, std::max<qreal>(0, height));
    };

    for (;;) {
        scale = measure->scale();
        layOutIn(layoutFont(font, device), scale != 1);
        // Where the layout size breaks its lines is not exactly where the asked size
        // would (a letter's overhang is rounded to a whole pixel of either size). A text
        // that takes more than one line, or nearly all of its one line, is therefore
        // laid out in its own size, whose lines break as the designs were made with.
        const bool clearlyOneLine = lineTops.size() == 1 && layout.lineAt(0).textLength() == text.size()
            && m_taken.width() + 1 + scale <= m_area.width();
        if (scale != 1 && !clearlyOneLine) {
            scale = 1;
            layOutIn(device ? QFont(font, device) : font, false);
        }

        if (m_fit == Fit::Clip)
            break;
        // A caption that does not fit across on one line is wrapped; one that still does
        // not fit is shrunk.
        if (!wrap) {
            if (m_taken.width() <= m_area.width())
                break;
            wrap = true;
            continue;
        }
        if (font.pointSizeF() > 6 && (m_taken.height() > m_area.height() || m_taken.width() > m_area.width())) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            measure.emplace(font, device);
            continue;
        }
        break;
    }

    qreal top = 0;
    if (m_flags & Qt::AlignVCenter)
        top = (m_area.height() - m_taken.height()) / 2;
    else if (m_flags & Qt::AlignBottom)
        top = m_area.height() - m_taken.height();
    const int pixels = pixelSize(font, device);
    for (int i = 0; i < lineTops.size(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal baseline = top + lineTops.at(i) + measure->ascent();
        const qreal laidBaseline = line.y() + line.ascent();
        const QList<QGlyphRun> runs = line.glyphRuns();
        for (QGlyphRun run : runs) {
            QList<QPointF> positions = run.positions();
            // Letters on the baseline; a mark the face places above or below a letter
            // keeps its place from the baseline.
            for (QPointF &p : positions)
                p = QPointF(std::round(p.x() * scale), std::round(baseline + (p.y() - laidBaseline) * scale));
            run.setRawFont(atSize(run.rawFont(), pixels));
            run.setPositions(positions);
            m_runs.append(run);
        }
    }
}

} // namespace designtext
