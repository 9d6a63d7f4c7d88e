// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Controls.h"

#include "platform/DesignText.h"
#include "platform/Resizer.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QtMath>

namespace controls {
namespace {

// A line drawn between two points of its own rectangle.
class Line final : public QWidget {
public:
    Line(QWidget *parent, QPointF from, QPointF to, QColor color)
        : QWidget(parent)
        , m_from(from)
        , m_to(to)
        , m_color(color)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_color, 1));
        const qreal w = std::max(1, width() - 1), h = std::max(1, height() - 1);
        painter.drawLine(QPointF(m_from.x() * w, m_from.y() * h), QPointF(m_to.x() * w, m_to.y() * h));
    }

private:
    QPointF m_from, m_to; // in fractions of the rectangle, so the line scales with it
    QColor m_color;
};

// The look of the page designs: flat faces in the design colours, edges drawn with
// single-pixel lines in the classic raised or sunken bevel. Painted directly, without
// the style's cached pixmaps, so a page of many buttons paints quickly and uses little
// memory.
const QColor EdgeHighlight { 0xFF, 0xFF, 0xFF };
const QColor EdgeLight { 0xDF, 0xDF, 0xDF };
const QColor EdgeShadow { 0x80, 0x80, 0x80 };
const QColor EdgeDarkShadow { 0x00, 0x00, 0x00 };

// The one-pixel outline a one-pixel pen draws for `r` (whose right and bottom edges lie
// just outside it), filled as four strips: a stroked outline goes through the path
// rasterizer, which costs many times more. A control that holds others is painted under
// a clip of many rectangles (around the controls it holds), which a fill follows row by
// row; `ownClip` fills each side strip under a clip of its own, one rectangle.
void outline(QPainter &painter, const QRect &r, const QColor &colour, bool ownClip = false)
{
    painter.fillRect(r.left(), r.top(), r.width() + 1, 1, colour);
    painter.fillRect(r.left(), r.bottom() + 1, r.width() + 1, 1, colour);
    for (const QRect side :
        { QRect(r.left(), r.top() + 1, 1, r.height() - 1), QRect(r.right() + 1, r.top() + 1, 1, r.height() - 1) }) {
        if (ownClip) {
            painter.save();
            painter.setClipRect(side, Qt::IntersectClip);
        }
        painter.fillRect(side, colour);
        if (ownClip)
            painter.restore();
    }
}

// Two nested one-pixel rectangles, each with its own top-left and bottom-right colour.
void drawBevel(QPainter &painter, QRect r, const QColor (&colours)[4])
{
    for (int ring = 0; ring < 2 && r.width() > 1 && r.height() > 1; ++ring) {
        const QColor &topLeft = colours[ring * 2], &bottomRight = colours[ring * 2 + 1];
        painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
        painter.fillRect(r.left(), r.top() + 1, 1, r.height() - 2, topLeft);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        painter.fillRect(r.right(), r.top(), 1, r.height() - 1, bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

// The captions of buttons and frames carry no access keys: "&&" is an ampersand, a
// single "&" is dropped.
QString shownCaption(const QString &caption)
{
    if (!caption.contains(u'&'))
        return caption;
    QString text = caption;
    text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return text;
}

class Button final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QRect r = rect();
        const bool sunken = isDown() || isChecked();
        painter.fillRect(r, palette().color(QPalette::Button));
        if (isDefault() || sunken) {
            // The default button, and a pressed one, carry a dark outer ring.
            outline(painter, r.adjusted(0, 0, -1, -1), EdgeDarkShadow);
            r.adjust(1, 1, -1, -1);
        }
        if (sunken) {
            outline(painter, r.adjusted(0, 0, -1, -1), EdgeShadow);
        } else {
            drawBevel(painter, r, { EdgeHighlight, EdgeDarkShadow, EdgeLight, EdgeShadow });
        }

        // Centred, wrapped onto more lines or shrunk in half points when it does not fit,
        // as the designs size their buttons for one particular font's metrics.
        QRect area = rect().adjusted(3, 2, -3, -2);
        if (sunken)
            area.translate(1, 1);
        const QString caption = shownCaption(text());
        const auto draw = [&](const QRect &at) {
            m_caption.draw(painter, at, Qt::AlignCenter, caption, font(), designtext::Fit::Shrink);
        };
        if (isEnabled()) {
            painter.setPen(palette().color(QPalette::ButtonText));
            draw(area);
        } else {
            // Greyed and embossed, as a disabled caption looks in the designs.
            painter.setPen(EdgeHighlight);
            draw(area.translated(1, 1));
            painter.setPen(EdgeShadow);
            draw(area);
        }

        if (hasFocus()) {
            QPen dots(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
            painter.setPen(dots);
            painter.drawRect(rect().adjusted(4, 4, -5, -5));
        }
    }

private:
    designtext::Block m_caption;
};

// A frame: an etched line around its area, broken at the top by the caption.
class Frame final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void initStyleOption(QStyleOptionGroupBox *option) const override
    {
        QGroupBox::initStyleOption(option);
        // The style measures the caption only to keep room above a layout, and frames
        // hold their controls at designed places: measured in the layout size's face,
        // the caption's own size costs no font engine of its own.
        option->fontMetrics = QFontMetrics(designtext::layoutFont(font(), this));
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QString caption = shownCaption(title());
        const designtext::Measure measure(font(), this);
        const int textHeight = qRound(measure.height());
        const int top = caption.isEmpty() ? 0 : textHeight / 2;
        QRect border = rect().adjusted(0, top, -2, -2);
        outline(painter, border, EdgeShadow, true);
        outline(painter, border.translated(1, 1), EdgeHighlight, true);
        if (caption.isEmpty())
            return;

        // The caption, on one line, in a gap of the top edge half a letter wider than it
        // on either side; a caption wider than the frame is cut at its end.
        const int margin = qRound(measure.averageCharWidth());
        const int room = std::max(0, width() - 2 * margin);
        const int advance
            = qCeil(m_caption.prepare(this, QSize(room, textHeight), Qt::AlignLeft | Qt::AlignVCenter, caption, font())
                        .width());
        const int textWidth = std::min(advance + margin, room);
        int left = margin;
        if (alignment() & Qt::AlignHCenter)
            left = (width() - textWidth) / 2;
        else if (alignment() & Qt::AlignRight)
            left = width() - margin - textWidth;
        painter.fillRect(QRect(left, 0, textWidth, textHeight), palette().color(QPalette::Window));
        painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : EdgeShadow);
        m_caption.draw(painter, QPoint(left + std::max(0, textWidth - advance) / 2, 0));
    }

private:
    designtext::Block m_caption;
};

template <class W> W *named(W *widget, const char *name, const Twips &at)
{
    widget->setObjectName(QString::fromLatin1(name));
    place(widget, at);
    return widget;
}

} // namespace

QFont font(double pointSize, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // The letters keep their drawn shapes, unhinted, as on high-density screens: the
    // pages scale with their windows in quarter points, and a size scales evenly when no
    // hinting snaps it to whole pixels. The advances are the same as with the desktop's
    // usual light hinting, so every text takes the room it takes there; and a letter
    // drawn unhinted takes half the work.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Latin text is set letter by letter with the face's own pair kerning, without the
    // shaping engine: the serif faces that stand for Times New Roman have no ligatures,
    // and keep their kerning pairs in a table of their own as well, so a text looks and
    // wraps as shaped, for half the work of laying it out. Scripts that need shaping
    // are shaped still.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

namespace {
const char *const DesignedPlace = "simillonTwips";
}

void place(QWidget *widget, const Twips &at)
{
    widget->setProperty(DesignedPlace, QRect(at.left, at.top, at.width, at.height));
    widget->setGeometry(twips::toPx(at.left, at.top, at.width, at.height));
    Resizer::notePlaced(widget);
}

std::optional<Twips> designedPlace(const QWidget *widget)
{
    const QVariant v = widget->property(DesignedPlace);
    if (!v.isValid())
        return std::nullopt;
    const QRect r = v.toRect();
    return Twips { r.x(), r.y(), r.width(), r.height() };
}

void setColors(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    for (auto role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        palette.setColor(role, text);
    for (auto role : { QPalette::Window, QPalette::Button, QPalette::Base })
        palette.setColor(role, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new Button(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const Twips &at)
{
    QPushButton *b = button(parent, name, caption);
    place(b, at);
    return b;
}

Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent)
    , m_block(std::make_unique<designtext::Block>())
{
}

Label::~Label() = default;

bool Label::drawsItsText() const
{
    // Rich text and Markdown, pictures, frames, selectable or right-to-left text,
    // disabled greying and access keys are left to the label itself.
    const QString shown = text();
    if (shown.isEmpty() || !isEnabled() || frameWidth() > 0 || layoutDirection() != Qt::LeftToRight
        || shown.isRightToLeft())
        return false;
    if (textFormat() != Qt::PlainText && (textFormat() != Qt::AutoText || Qt::mightBeRichText(shown)))
        return false;
    if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        return false;
    return !(buddy() && shown.contains(u'&'));
}

void Label::paintEvent(QPaintEvent *event)
{
    if (!drawsItsText()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (indent() > 0) {
        const Qt::Alignment align = alignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent());
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent());
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent());
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent());
    }
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    m_block->draw(painter, area, flags, text(), font());
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const Twips &at)
{
    auto *l = named(new Label(text, parent), name, at);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void ClickableLabel::setClickable(bool clickable)
{
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    Label::mouseReleaseEvent(event);
    if (focusPolicy() != Qt::NoFocus && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (focusPolicy() != Qt::NoFocus && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Q_EMIT clicked();
        return;
    }
    Label::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    Label::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

ClickableLabel *clickableLabel(QWidget *parent, const char *name, const QString &text, const Twips &at)
{
    auto *l = named(new ClickableLabel(text, parent), name, at);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setClickable(true);
    return l;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const Twips &at)
{
    return named(new Frame(caption, parent), name, at);
}

QFrame *panel(QWidget *parent, const char *name, const Twips &at)
{
    auto *f = named(new QFrame(parent), name, at);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

QLineEdit *lineBox(QWidget *parent, const char *name, const QString &accessibleName, const Twips &at)
{
    auto *e = named(new QLineEdit(parent), name, at);
    e->setAccessibleName(accessibleName);
    return e;
}

QPlainTextEdit *textBox(QWidget *parent, const char *name, const QString &accessibleName, const Twips &at)
{
    auto *e = named(new QPlainTextEdit(parent), name, at);
    e->setAccessibleName(accessibleName);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setTabChangesFocus(true);
    return e;
}

QListWidget *list(QWidget *parent, const char *name, const QString &accessibleName, const Twips &at)
{
    auto *l = named(new QListWidget(parent), name, at);
    l->setAccessibleName(accessibleName);
    return l;
}

QCursor arrowCursor()
{
    QImageReader drawing(QStringLiteral(":/pictures/arrow.svg"), "svg");
    drawing.setScaledSize(QSize(32, 32));
    const QImage image = drawing.read();
    if (image.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(QPixmap::fromImage(image), 30, 16);
}

int textHeight(const QString &text, const QFont &font, int width)
{
    const QRect bounds
        = QFontMetrics(font).boundingRect(QRect(0, 0, twips::toPx(width), 100000), Qt::TextWordWrap, text);
    return twips::fromPx(bounds.height() + 2);
}

QWidget *line(QWidget *parent, const char *name, int x1, int y1, int x2, int y2, const QColor &color)
{
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int width = std::max(15, std::abs(x2 - x1)), height = std::max(15, std::abs(y2 - y1));
    const auto frac = [](int v, int origin, int extent) { return extent ? double(v - origin) / extent : 0.0; };
    auto *l = new Line(parent, QPointF(frac(x1, left, width), frac(y1, top, height)),
        QPointF(frac(x2, left, width), frac(y2, top, height)), color);
    return named(l, name, Twips { left, top, width, height });
}

} // namespace controls
