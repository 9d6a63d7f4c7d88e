// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PageBuilder.h"

#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Picture.h"
#include "platform/RichTextBox.h"
#include "shell/Page.h"
#include "shell/PageManager.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

namespace pagebuilder {
namespace {

using design::Kind;

// A rectangle drawn around its place (the designs' shapes and borders).
class Shape final : public QWidget {
public:
    Shape(QWidget *parent, QColor colour)
        : QWidget(parent)
        , m_colour(colour)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(m_colour);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_colour;
};

Qt::Alignment horizontal(design::Align align)
{
    switch (align) {
    case design::Align::Center:
        return Qt::AlignHCenter;
    case design::Align::Right:
        return Qt::AlignRight;
    case design::Align::Left:
    case design::Align::Default:
        break;
    }
    return Qt::AlignLeft;
}

Qt::Alignment vertical(design::VAlign align)
{
    switch (align) {
    case design::VAlign::Center:
        return Qt::AlignVCenter;
    case design::VAlign::Bottom:
        return Qt::AlignBottom;
    case design::VAlign::Top:
    case design::VAlign::Default:
        break;
    }
    return Qt::AlignTop;
}

void setBorder(QFrame *frame, design::Border border)
{
    switch (border) {
    case design::Border::Plain:
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case design::Border::Sunken:
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case design::Border::None:
        break;
    }
}

// What a screen reader hears of a label: its text without the mnemonic's ampersand.
QString spokenText(const QLabel *label)
{
    QString t = label->text();
    return t.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// Qt's lists do not take their name from the label that stands for them (their buddy),
// as boxes do. The list is told the label's text when the page is built, and again
// whenever it takes the focus, so a screen reader hears the label's present text.
class ListName final : public QObject {
public:
    ListName(QAbstractItemView *list, QLabel *label)
        : QObject(list)
        , m_label(label)
    {
        list->setAccessibleName(spokenText(label));
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && m_label) {
            auto *list = static_cast<QWidget *>(watched);
            const QString name = spokenText(m_label);
            if (list->accessibleName() != name)
                list->setAccessibleName(name);
        }
        return false;
    }

private:
    QPointer<QLabel> m_label;
};

void setColours(QWidget *w, const design::Control &c)
{
    if (!c.fore && !c.back)
        return;
    QPalette palette = w->palette();
    if (c.fore) {
        for (auto role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
            palette.setColor(role, QColor::fromRgb(*c.fore));
    }
    if (c.back) {
        for (auto role : { QPalette::Window, QPalette::Button, QPalette::Base })
            palette.setColor(role, QColor::fromRgb(*c.back));
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
}

Qt::ScrollBarPolicy verticalPolicy(design::Scroll s, Qt::ScrollBarPolicy fallback)
{
    switch (s) {
    case design::Scroll::None:
        return Qt::ScrollBarAlwaysOff;
    case design::Scroll::Vertical:
    case design::Scroll::Both:
        return Qt::ScrollBarAlwaysOn;
    case design::Scroll::Default:
        break;
    }
    return fallback;
}

void runActions(Page &page, const design::Control &c)
{
    PageManager &pages = PageManager::instance();
    for (const QString &n : c.hides) {
        if (QWidget *w = page.findChild<QWidget *>(n))
            w->hide();
    }
    for (const QString &n : c.reveals) {
        if (QWidget *w = page.findChild<QWidget *>(n))
            w->show();
    }
    if (!c.copies.isEmpty()) {
        // "<page>.<box>><box>"
        const QString from = c.copies.section(u'>', 0, 0);
        const QString to = c.copies.section(u'>', 1);
        auto *source = pages.control<RichTextBox>(from.section(u'.', 0, 0), from.section(u'.', 1));
        auto *target = page.findChild<RichTextBox *>(to);
        if (source && target)
            target->copyFrom(*source);
    }
    if (!c.opens.isEmpty())
        pages.show(c.opens);
    if (!c.replaces.isEmpty())
        pages.replace(&page, c.replaces);
    else if (c.closes)
        pages.closeAndDiscard(&page);
}

} // namespace

Result build(Page &page, const design::Design &design, const contentfiles::TextSections &texts)
{
    Result result;
    QWidget *content = page.content();
    if (design.back || design.fore) {
        QPalette palette = content->palette();
        if (design.back) {
            palette.setColor(QPalette::Window, QColor::fromRgb(*design.back));
            content->setAutoFillBackground(true);
        }
        if (design.fore)
            palette.setColor(QPalette::WindowText, QColor::fromRgb(*design.fore));
        content->setPalette(palette);
    }

    for (const design::Control &c : design.controls) {
        QWidget *parent = c.parent.isEmpty() ? content : result.controls.value(c.parent, content);
        const QByteArray name = c.name.toLatin1();
        const controls::Twips at { c.left, c.top, c.width, c.height };
        const bool hasSection = texts.contains(c.name);
        const QString text = c.text ? *c.text : texts.text(c.name);
        const auto needsText = [&] {
            if (!c.text && !hasSection)
                result.problems.append(QStringLiteral("%1: no text for %2").arg(design.page, c.name));
        };

        QWidget *widget = nullptr;
        switch (c.kind) {
        case Kind::Label: {
            needsText();
            const bool clickable = c.clickable || !c.link.isEmpty() || design.hasActions(c);
            QLabel *l = nullptr;
            if (clickable) {
                auto *cl = controls::clickableLabel(parent, name.constData(), text, at);
                if (!c.link.isEmpty()) {
                    const QUrl url(c.link);
                    cl->setToolTip(c.link);
                    QObject::connect(
                        cl, &controls::ClickableLabel::clicked, &page, [url] { Desktop::current().openUrl(url); });
                } else if (design.hasActions(c)) {
                    QObject::connect(
                        cl, &controls::ClickableLabel::clicked, &page, [&page, c] { runActions(page, c); });
                }
                l = cl;
            } else {
                l = controls::label(parent, name.constData(), text, at);
            }
            // A label shows its text as it is, unless the design says it is HTML.
            l->setTextFormat(c.rich ? Qt::RichText : Qt::PlainText);
            l->setAlignment(horizontal(c.align) | vertical(c.valign));
            l->setWordWrap(!c.noWrap);
            setBorder(l, c.border);
            widget = l;
            break;
        }
        case Kind::Button: {
            needsText();
            QPushButton *b = controls::button(parent, name.constData(), text, at);
            b->setDefault(c.isDefault);
            if (c.cancel) {
                // Escape presses the page's cancel button.
                auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &page);
                escape->setContext(Qt::WindowShortcut);
                QObject::connect(escape, &QShortcut::activated, b, &QPushButton::click);
            }
            if (design.hasActions(c))
                QObject::connect(b, &QPushButton::clicked, &page, [&page, c] { runActions(page, c); });
            widget = b;
            break;
        }
        case Kind::Frame: {
            // The caption is set once the frame has its font: a caption set before would
            // be measured in the default font, loading a face the page never shows.
            QGroupBox *g = controls::frame(parent, name.constData(), QString(), at);
            if (c.align != design::Align::Default)
                g->setAlignment(horizontal(c.align));
            widget = g;
            break;
        }
        case Kind::Panel: {
            QFrame *f = controls::panel(parent, name.constData(), at);
            setBorder(f, c.border);
            widget = f;
            break;
        }
        case Kind::Picture: {
            auto *picture = new Picture(parent);
            picture->setObjectName(c.name);
            if (!picture->setSource(QStringLiteral(":/pictures/") + c.file))
                result.problems.append(
                    QStringLiteral("%1: picture %2 of %3 does not load").arg(design.page, c.file, c.name));
            // A drawing that carries its own part labels tells them to a screen reader.
            QStringList parts;
            for (const QString &part : c.parts)
                parts.append(texts.text(part).simplified());
            QString description = c.accessibleName;
            if (!parts.isEmpty())
                description += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
            picture->setAccessibleName(description);
            if (design.hasActions(c))
                QObject::connect(picture, &Picture::clicked, &page, [&page, c] { runActions(page, c); });
            controls::place(picture, at);
            widget = picture;
            break;
        }
        case Kind::RichText: {
            auto *box = new RichTextBox(parent);
            box->setObjectName(c.name);
            box->setReadOnly(c.readOnly);
            if (!c.file.isEmpty()) {
                if (!box->loadFile(QStringLiteral(":/documents/") + c.file))
                    result.problems.append(
                        QStringLiteral("%1: document %2 of %3 does not load").arg(design.page, c.file, c.name));
            } else if (hasSection || c.text) {
                box->setText(text);
            }
            box->setVerticalScrollBarPolicy(verticalPolicy(c.scroll, Qt::ScrollBarAsNeeded));
            if (c.scroll != design::Scroll::Both)
                box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            controls::place(box, at);
            widget = box;
            break;
        }
        case Kind::TextBox: {
            QPlainTextEdit *box = controls::textBox(parent, name.constData(), QString(), at);
            box->setPlainText(text);
            box->setReadOnly(c.readOnly);
            box->setVerticalScrollBarPolicy(verticalPolicy(c.scroll, Qt::ScrollBarAlwaysOn));
            box->setHorizontalScrollBarPolicy(
                c.scroll == design::Scroll::Both ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            widget = box;
            break;
        }
        case Kind::LineBox: {
            QLineEdit *box = controls::lineBox(parent, name.constData(), QString(), at);
            box->setText(text);
            box->setReadOnly(c.readOnly);
            // A line box keeps its text in the middle of its height.
            if (c.align != design::Align::Default)
                box->setAlignment(horizontal(c.align) | Qt::AlignVCenter);
            widget = box;
            break;
        }
        case Kind::List: {
            QListWidget *list = controls::list(parent, name.constData(), QString(), at);
            if (c.text || hasSection) {
                const QStringList items = text.split(u'\n');
                list->addItems(items);
            }
            widget = list;
            break;
        }
        case Kind::Line:
            widget = controls::line(parent, name.constData(), c.left, c.top, c.width, c.height,
                QColor::fromRgb(c.fore.value_or(qRgb(0, 0, 0))));
            break;
        case Kind::Shape: {
            auto *shape = new Shape(parent, QColor::fromRgb(c.fore.value_or(qRgb(0, 0, 0))));
            shape->setObjectName(c.name);
            controls::place(shape, at);
            widget = shape;
            break;
        }
        }
        if (!c.accessibleName.isEmpty() && c.kind != Kind::Picture)
            widget->setAccessibleName(c.accessibleName);
        if (!c.tip.isEmpty())
            widget->setToolTip(c.tip);
        // Every control has its own font, so that the resizing control scales it; a
        // frame's bold caption must not make its contents bold.
        QFont font(c.face.isEmpty() ? design.face : c.face);
        font.setPointSizeF(c.points > 0 ? c.points : design.points);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        font.setUnderline(c.underline);
        widget->setFont(font);
        if (c.kind == Kind::Frame)
            static_cast<QGroupBox *>(widget)->setTitle(text);
        if (c.kind != Kind::Line && c.kind != Kind::Shape)
            setColours(widget, c);
        // Frames that switch lie over other controls and must hide them.
        if (c.kind == Kind::Frame || c.kind == Kind::Panel)
            widget->setAutoFillBackground(true);
        if (c.hidden)
            widget->hide();
        if (c.disabled)
            widget->setEnabled(false);
        result.controls.insert(c.name, widget);
    }
    // Labels name the boxes and lists they stand for; Qt reads the label's present text
    // for a box, a list is told it (ListName). A name the design gives wins.
    for (const design::Control &c : design.controls) {
        if (c.buddy.isEmpty())
            continue;
        auto *l = qobject_cast<QLabel *>(result.controls.value(c.name));
        QWidget *buddy = result.controls.value(c.buddy);
        if (!l || !buddy)
            continue;
        l->setBuddy(buddy);
        auto *list = qobject_cast<QAbstractItemView *>(buddy);
        const design::Control *named = design.find(c.buddy);
        if (list && named && named->accessibleName.isEmpty())
            new ListName(list, l);
    }
    return result;
}

} // namespace pagebuilder
