// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Design.h"

#include "platform/ContentFiles.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>

namespace design {
namespace {

struct Word {
    QString key; // empty for a bare word
    QString value; // the word itself for a bare word
};

// Splits a line into words: bare words and key=value pairs whose value may be quoted
// ("..." with \" and \\ inside).
std::optional<QList<Word>> words(const QString &line, QString *why)
{
    QList<Word> result;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        // A word's characters gather here and become a string once, when it ends.
        QVarLengthArray<QChar, 128> token;
        const auto text = [&token] { return QString(token.constData(), token.size()); };
        QString key;
        bool quoted = false;
        while (i < n && !line[i].isSpace()) {
            const QChar c = line[i];
            if (c == u'=' && key.isEmpty() && !quoted) {
                key = text();
                token.clear();
                ++i;
                if (i < n && line[i] == u'"') {
                    quoted = true;
                    ++i;
                    bool closed = false;
                    while (i < n) {
                        if (line[i] == u'\\' && i + 1 < n) {
                            token.append(line[i + 1]);
                            i += 2;
                        } else if (line[i] == u'"') {
                            ++i;
                            closed = true;
                            break;
                        } else {
                            token.append(line[i++]);
                        }
                    }
                    if (!closed) {
                        *why = QStringLiteral("unterminated quote");
                        return std::nullopt;
                    }
                    if (i < n && !line[i].isSpace()) {
                        *why = QStringLiteral("text after a closing quote");
                        return std::nullopt;
                    }
                    break;
                }
                continue;
            }
            token.append(c);
            ++i;
        }
        result.append({ key, text() });
    }
    return result;
}

const QHash<QString, Kind> &kinds()
{
    static const QHash<QString, Kind> table {
        { QStringLiteral("label"), Kind::Label },
        { QStringLiteral("button"), Kind::Button },
        { QStringLiteral("frame"), Kind::Frame },
        { QStringLiteral("panel"), Kind::Panel },
        { QStringLiteral("picture"), Kind::Picture },
        { QStringLiteral("richtext"), Kind::RichText },
        { QStringLiteral("textbox"), Kind::TextBox },
        { QStringLiteral("linebox"), Kind::LineBox },
        { QStringLiteral("list"), Kind::List },
        { QStringLiteral("line"), Kind::Line },
        { QStringLiteral("shape"), Kind::Shape },
    };
    return table;
}

std::optional<QRgb> colour(const QString &value)
{
    if (value.size() != 7 || !value.startsWith(u'#'))
        return std::nullopt;
    bool ok = false;
    const uint rgb = value.mid(1).toUInt(&ok, 16);
    return ok ? std::optional<QRgb>(qRgb(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF)) : std::nullopt;
}

// "10", "10,bold", "12.5,bold,italic,underline"
bool readFont(const QString &value, double &points, bool &bold, bool &italic, bool &underline)
{
    const QStringList parts = value.split(u',');
    bool ok = false;
    const double p = parts.value(0).toDouble(&ok);
    if (!ok || p <= 0 || p > 200)
        return false;
    points = p;
    for (int i = 1; i < parts.size(); ++i) {
        if (parts[i] == QLatin1String("bold"))
            bold = true;
        else if (parts[i] == QLatin1String("italic"))
            italic = true;
        else if (parts[i] == QLatin1String("underline"))
            underline = true;
        else
            return false;
    }
    return true;
}

QStringList names(const QString &value)
{
    return value.split(u',', Qt::SkipEmptyParts);
}

// One of a few words, such as "left" for align=; false with `why` naming the choices.
template <class T>
bool readWord(const QHash<QString, T> &words, const QString &attribute, const QString &value, T &into, QString *why)
{
    const auto found = words.constFind(value);
    if (found == words.constEnd()) {
        QStringList choices = words.keys();
        choices.sort();
        const QString last = choices.takeLast();
        *why = QStringLiteral("%1 \"%2\" is not %3 or %4")
                   .arg(attribute, value, choices.join(QStringLiteral(", ")), last);
        return false;
    }
    into = found.value();
    return true;
}

// One attribute of a control; false with `why` when it does not apply or does not read.
bool apply(Control &c, const Word &w, QString *why)
{
    const QString &k = w.key;
    const QString &v = w.value;
    if (k.isEmpty()) {
        if (v == QLatin1String("border")) {
            c.border = Border::Plain;
            return true;
        }
        static const QHash<QString, bool Control::*> flags {
            { QStringLiteral("hidden"), &Control::hidden },
            { QStringLiteral("disabled"), &Control::disabled },
            { QStringLiteral("readonly"), &Control::readOnly },
            { QStringLiteral("nowrap"), &Control::noWrap },
            { QStringLiteral("cancel"), &Control::cancel },
            { QStringLiteral("default"), &Control::isDefault },
            { QStringLiteral("closes"), &Control::closes },
            { QStringLiteral("clickable"), &Control::clickable },
            { QStringLiteral("rich"), &Control::rich },
        };
        const auto flag = flags.constFind(v);
        if (flag == flags.constEnd()) {
            *why = QStringLiteral("unknown word \"%1\"").arg(v);
            return false;
        }
        c.*(flag.value()) = true;
        return true;
    }
    if (k == QLatin1String("text")) {
        c.text = v;
    } else if (k == QLatin1String("font")) {
        if (!readFont(v, c.points, c.bold, c.italic, c.underline)) {
            *why = QStringLiteral("font \"%1\" does not read (points[,bold][,italic][,underline])").arg(v);
            return false;
        }
    } else if (k == QLatin1String("face")) {
        c.face = v;
    } else if (k == QLatin1String("fore") || k == QLatin1String("back")) {
        const auto rgb = colour(v);
        if (!rgb) {
            *why = QStringLiteral("colour \"%1\" is not #RRGGBB").arg(v);
            return false;
        }
        (k == QLatin1String("fore") ? c.fore : c.back) = rgb;
    } else if (k == QLatin1String("align")) {
        static const QHash<QString, Align> words { { QStringLiteral("left"), Align::Left },
            { QStringLiteral("center"), Align::Center }, { QStringLiteral("right"), Align::Right } };
        if (!readWord(words, k, v, c.align, why))
            return false;
    } else if (k == QLatin1String("valign")) {
        static const QHash<QString, VAlign> words { { QStringLiteral("top"), VAlign::Top },
            { QStringLiteral("center"), VAlign::Center }, { QStringLiteral("bottom"), VAlign::Bottom } };
        if (!readWord(words, k, v, c.valign, why))
            return false;
    } else if (k == QLatin1String("border")) {
        static const QHash<QString, Border> words { { QStringLiteral("plain"), Border::Plain },
            { QStringLiteral("sunken"), Border::Sunken } };
        if (!readWord(words, k, v, c.border, why))
            return false;
    } else if (k == QLatin1String("scroll")) {
        static const QHash<QString, Scroll> words { { QStringLiteral("none"), Scroll::None },
            { QStringLiteral("vertical"), Scroll::Vertical }, { QStringLiteral("both"), Scroll::Both } };
        if (!readWord(words, k, v, c.scroll, why))
            return false;
    } else if (k == QLatin1String("file")) {
        c.file = v;
    } else if (k == QLatin1String("name")) {
        c.accessibleName = v;
    } else if (k == QLatin1String("tip")) {
        c.tip = v;
    } else if (k == QLatin1String("for")) {
        c.buddy = v;
    } else if (k == QLatin1String("parts")) {
        c.parts = names(v);
    } else if (k == QLatin1String("link")) {
        c.link = v;
    } else if (k == QLatin1String("hides")) {
        c.hides = names(v);
    } else if (k == QLatin1String("reveals")) {
        c.reveals = names(v);
    } else if (k == QLatin1String("copies")) {
        c.copies = v;
    } else if (k == QLatin1String("opens")) {
        c.opens = v;
    } else if (k == QLatin1String("replaces")) {
        c.replaces = v;
    } else {
        *why = QStringLiteral("unknown attribute \"%1\"").arg(k);
        return false;
    }
    return true;
}

bool applyToPage(Design &d, const Word &w, QString *why)
{
    if (w.key == QLatin1String("font")) {
        bool bold = false, italic = false, underline = false;
        if (!readFont(w.value, d.points, bold, italic, underline) || bold || italic || underline) {
            *why = QStringLiteral("page font \"%1\" is not a point size").arg(w.value);
            return false;
        }
    } else if (w.key == QLatin1String("face")) {
        d.face = w.value;
    } else if (w.key == QLatin1String("back") || w.key == QLatin1String("fore")) {
        const auto rgb = colour(w.value);
        if (!rgb) {
            *why = QStringLiteral("colour \"%1\" is not #RRGGBB").arg(w.value);
            return false;
        }
        (w.key == QLatin1String("back") ? d.back : d.fore) = rgb;
    } else {
        *why = QStringLiteral("unknown page attribute \"%1\"").arg(w.key.isEmpty() ? w.value : w.key);
        return false;
    }
    return true;
}

bool holdsControls(Kind k)
{
    return k == Kind::Frame || k == Kind::Panel;
}

// An attribute given to a kind of control that cannot show it; empty when all fit.
QString misplaced(const Control &c)
{
    const bool label = c.kind == Kind::Label;
    if (!c.buddy.isEmpty() && !label)
        return QStringLiteral("only a label can stand for (for=) another control");
    if (!c.link.isEmpty() && !label)
        return QStringLiteral("only a label can be a link");
    if (c.clickable && !label)
        return QStringLiteral("only a label can be made clickable");
    if (c.rich && !label)
        return QStringLiteral("only a label can show rich text");
    if (c.valign != VAlign::Default && !label)
        return QStringLiteral("only a label can be aligned in height (valign=)");
    if (c.align != Align::Default && !label && c.kind != Kind::LineBox && c.kind != Kind::Frame)
        return QStringLiteral("only a label, a line box or a frame's caption can be aligned (align=)");
    if (c.border != Border::None && !label && c.kind != Kind::Panel)
        return QStringLiteral("only a label or a panel can have a border");
    return QString();
}

} // namespace

const Control *Design::find(const QString &name) const
{
    for (const Control &c : controls) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

std::optional<Design> parse(const QString &text, const QString &fileName, QString *error)
{
    Design design;
    QSet<QString> seen;
    struct Open {
        int indent;
        QString name;
    };
    QList<Open> open; // frames and panels that may hold the next lines
    int lineNo = 0;
    bool any = false;
    const auto fail = [&](const QString &why) {
        contentfiles::addError(error, QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNo).arg(why));
        return std::nullopt;
    };
    for (const QString &raw : contentfiles::lines(text)) {
        ++lineNo;
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (raw.contains(u'\t'))
            return fail(QStringLiteral("tab in a line (indent with blanks)"));
        int indent = 0;
        while (indent < raw.size() && raw[indent] == u' ')
            ++indent;
        QString why;
        const auto ws = words(trimmed, &why);
        if (!ws)
            return fail(why);
        const QList<Word> &w = *ws;

        if (w.first().key.isEmpty() && w.first().value == QLatin1String("page")) {
            if (any || indent)
                return fail(QStringLiteral("the page line must come first"));
            for (int i = 1; i < w.size(); ++i) {
                if (!applyToPage(design, w[i], &why))
                    return fail(why);
            }
            any = true;
            continue;
        }
        any = true;
        if (w.size() < 6 || !w.first().key.isEmpty() || !w[1].key.isEmpty())
            return fail(QStringLiteral("expected: kind name left top width height [attributes]"));
        const auto kind = kinds().constFind(w[0].value);
        if (kind == kinds().constEnd())
            return fail(QStringLiteral("unknown kind \"%1\"").arg(w[0].value));
        Control c;
        c.kind = kind.value();
        c.name = w[1].value;
        c.line = lineNo;
        int *places[] = { &c.left, &c.top, &c.width, &c.height };
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            *places[i] = w[2 + i].value.toInt(&ok);
            if (!w[2 + i].key.isEmpty() || !ok || (c.kind != Kind::Line && i >= 2 && *places[i] < 0))
                return fail(QStringLiteral("place \"%1\" is not a number of twips").arg(w[2 + i].value));
        }
        for (int i = 6; i < w.size(); ++i) {
            if (!apply(c, w[i], &why))
                return fail(why);
        }
        if (seen.contains(c.name))
            return fail(QStringLiteral("%1 is named twice").arg(c.name));
        seen.insert(c.name);
        if (const QString wrong = misplaced(c); !wrong.isEmpty())
            return fail(wrong);

        while (!open.isEmpty() && open.constLast().indent >= indent)
            open.removeLast();
        if (indent > 0 && open.isEmpty())
            return fail(QStringLiteral("indented, but no frame or panel above holds it"));
        c.parent = open.isEmpty() ? QString() : open.constLast().name;
        if (holdsControls(c.kind))
            open.append({ indent, c.name });
        design.controls.append(c);
    }
    // Every name an action or a label mentions on this page must be there.
    for (const Control &c : std::as_const(design.controls)) {
        QStringList mentioned = c.hides + c.reveals;
        if (!c.buddy.isEmpty())
            mentioned.append(c.buddy);
        for (const QString &name : std::as_const(mentioned)) {
            if (!seen.contains(name)) {
                lineNo = c.line;
                return fail(QStringLiteral("%1 names %2, which the design does not have").arg(c.name, name));
            }
        }
    }
    return design;
}

std::optional<Design> load(const QString &path, QString *error)
{
    const auto text = contentfiles::readText(path, error);
    if (!text)
        return std::nullopt;
    return parse(*text, path, error);
}

bool exists(const QString &page)
{
    return QFile::exists(QStringLiteral(":/designs/%1.design").arg(page));
}

std::optional<Design> forPage(const QString &page, QString *error)
{
    if (!exists(page))
        return std::nullopt;
    auto d = load(QStringLiteral(":/designs/%1.design").arg(page), error);
    if (d)
        d->page = page;
    return d;
}

} // namespace design
