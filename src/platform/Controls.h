// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <memory>
#include <optional>

class QWidget;
class QLabel;
class QPushButton;
class QGroupBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;

namespace designtext {
class Block;
}

// Small builders for the controls of the page designs. Each takes the control's name
// (its objectName, as the designs name it) and its place in twips. Labels, buttons and
// frames are named for screen readers by their present text (Qt reads it live); boxes
// and lists by the name given here, or by the label that stands for them (its buddy).
namespace controls {

// A label of the designs. Its plain text is drawn as the designs' texts are
// (platform/DesignText.h); anything else as any label's.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString &text = QString(), QWidget *parent = nullptr);
    ~Label() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawsItsText() const;
    std::unique_ptr<designtext::Block> m_block;
};

// A label the user can activate: by a click, or with Space or Enter when it has the
// keyboard focus (it takes the focus by Tab once it is made clickable).
class ClickableLabel : public Label {
    Q_OBJECT
public:
    using Label::Label;
    void setClickable(bool clickable);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

struct Twips {
    int left, top, width, height;
};

// "Times New Roman" at a point size; the setup installs a metric-compatible serif for it.
QFont font(double pointSize, bool bold = false);

// Puts a control at its designed place; the resizing control scales it from there.
void place(QWidget *widget, const Twips &at);
// The place given to place(); nullopt for a control that is not placed by design.
std::optional<Twips> designedPlace(const QWidget *widget);
void setColors(QWidget *widget, const QColor &text, const QColor &background);

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const Twips &at);
// A button placed by its parent's layout.
QPushButton *button(QWidget *parent, const char *name, const QString &caption);
QLabel *label(QWidget *parent, const char *name, const QString &text, const Twips &at);
ClickableLabel *clickableLabel(QWidget *parent, const char *name, const QString &text, const Twips &at);
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const Twips &at);
// A frame without caption or border: a plain container.
QFrame *panel(QWidget *parent, const char *name, const Twips &at);
QLineEdit *lineBox(QWidget *parent, const char *name, const QString &accessibleName, const Twips &at);
QPlainTextEdit *textBox(QWidget *parent, const char *name, const QString &accessibleName, const Twips &at);
QListWidget *list(QWidget *parent, const char *name, const QString &accessibleName, const Twips &at);
// The blue arrow pointing right that marks clickable names and pictures; its tip is the
// hot spot.
QCursor arrowCursor();
// The height in twips that `text` needs when wrapped into `width` twips.
int textHeight(const QString &text, const QFont &font, int width);

// A drawn line from (x1, y1) to (x2, y2), in twips.
QWidget *line(QWidget *parent, const char *name, int x1, int y1, int x2, int y2, const QColor &color);

} // namespace controls
