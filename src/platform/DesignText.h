// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>

class QPainter;
class QPaintDevice;

// The text of the page designs: button captions, frame captions and labels.
//
// The designs set their texts in many sizes (a title at 21.75 points, a line at 12.75,
// buttons at 12), and the resizing control scales every size again with the window.
// Each size of a font Qt draws is a font engine of its own, and setting one up asks the
// desktop's font configuration anew: on the main menu, each size cost as much as laying
// out and drawing all nineteen button captions. Designed text is therefore laid out in
// its face at one layout size and drawn from that same face set to the size asked for,
// which needs no font configuration: one engine per face serves every size. The
// designs' face is drawn unhinted, so its letters and advances scale evenly and a scaled
// text takes the room and shape the asked size would give.
//
// The letters are set on whole pixels: each letter is then drawn once per size and
// kept, where letters on fractions of a pixel are drawn again for each fraction.
//
// Designed text is laid out and drawn in the GUI thread only.
namespace designtext {

// The size a design's font is laid out in.
inline constexpr double LayoutPoints = 12.0;

// The pixel size `font` is drawn in on `device`, rounded as Qt rounds it.
int pixelSize(const QFont &font, const QPaintDevice *device);
// The font a design's text in `font` is laid out in: its face at the layout size.
QFont layoutFont(const QFont &font, const QPaintDevice *device);

// Measures of a designed font at the size it is drawn in on a device, from its face at
// the layout size set to that size.
class Measure {
public:
    Measure(const QFont &font, const QPaintDevice *device);
    qreal height() const;
    qreal ascent() const;
    qreal leading() const;
    qreal averageCharWidth() const;

    // How many pixels of the asked size one pixel of the layout size becomes.
    qreal scale() const { return m_scale; }

private:
    qreal m_scale = 1;
    QRawFont m_face; // at the asked size
};

// How a text that does not fit its area is treated.
enum class Fit {
    Clip, // as a label: the lines below the area are not drawn
    Shrink, // as a button: wrapped onto more lines, then shrunk in half points until it fits
};

// One text laid out for an area, kept until its text, font, area, alignment or device
// change. `flags` are Qt alignment flags, with Qt::TextWordWrap to wrap at words.
class Block {
public:
    // Lays the text out for an area of `area` pixels on `device` (kept while nothing
    // changes) and returns the size it takes.
    QSizeF prepare(
        const QPaintDevice *device, QSize area, int flags, const QString &text, const QFont &font, Fit fit = Fit::Clip);
    // Draws the text as last prepared, its area's top left at `topLeft`.
    void draw(QPainter &painter, QPoint topLeft) const;
    // Both at once.
    void draw(
        QPainter &painter, const QRect &area, int flags, const QString &text, const QFont &font, Fit fit = Fit::Clip);
    // The size the text takes, as last prepared.
    QSizeF takenSize() const { return m_taken; }

private:
    void layOut(const QPaintDevice *device);

    QString m_text;
    QFont m_font;
    QSize m_area;
    int m_flags = 0;
    Fit m_fit = Fit::Clip;
    int m_dpi = 0;
    QSizeF m_taken;
    QList<QGlyphRun> m_runs; // placed from the area's top left, on whole pixels
};

} // namespace designtext
