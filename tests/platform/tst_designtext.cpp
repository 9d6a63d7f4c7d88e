// SPDX-License-Identifier: GPL-3.0-or-later
// The designs' text, laid out in one size of its face and drawn at the size asked for,
// against what Qt's own painter does with a font of that size.
#include "platform/Controls.h"
#include "platform/DesignText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QString Paragraph
    = QStringLiteral("Samuel Hahnemann has been honored on postage stamps in several countries. Drink 8 to 10 glasses "
                     "(2 to 3 liters) of water a day, unless your doctor has limited your fluids because of heart or "
                     "kidney disease; coffee in moderation and low-fat milk go with lower uric acid levels.");

QFont designFont(double points, bool bold, bool italic)
{
    QFont f = controls::font(points, bold);
    f.setItalic(italic);
    return f;
}

QImage canvas(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The smallest rectangle holding every pixel darker than the paper.
QRect ink(const QImage &image)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                found |= QRect(x, y, 1, 1);
    return found;
}

// Where the ink of `ours` lies more than a pixel from the ink of `theirs` (or there is
// none); empty when each edge is within a pixel.
QString inkApart(const QImage &ours, const QImage &theirs)
{
    const QRect a = ink(ours), b = ink(theirs);
    const auto near = [](int x, int y) { return std::abs(x - y) <= 1; };
    if (!a.isEmpty() && near(a.left(), b.left()) && near(a.right(), b.right()) && near(a.top(), b.top())
        && near(a.bottom(), b.bottom()))
        return {};
    const auto box = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("ink %1 against %2").arg(box(a), box(b));
}

void addSizes()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("9 italic") << 9.0 << false << true;
    QTest::newRow("10") << 10.0 << false << false;
    QTest::newRow("10.5 bold") << 10.5 << true << false;
    QTest::newRow("12 bold, the layout size") << 12.0 << true << false;
    QTest::newRow("12.75 bold") << 12.75 << true << false;
    QTest::newRow("21.75 bold") << 21.75 << true << false;
    QTest::newRow("7.25 italic") << 7.25 << false << true;
}

} // namespace

class TestDesignText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void measuresAreTheAskedSizes_data() { addSizes(); }
    void measuresAreTheAskedSizes()
    {
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QImage device = canvas({ 10, 10 });
        const QFont font(designFont(points, bold, italic), &device);
        const QFontMetricsF qt(font);
        const designtext::Measure measure(font, &device);
        QCOMPARE(measure.height(), qt.height());
        QCOMPARE(measure.ascent(), qt.ascent());
        QCOMPARE(measure.averageCharWidth(), qt.averageCharWidth());
    }

    // Wrapped in many widths, the text takes the lines and the height a painter gives it:
    // a paragraph, and captions in widths around their own, where a caption laid out in
    // the layout size must go onto a second line exactly where the asked size would.
    void wrapsAsAPainterWraps_data() { addSizes(); }
    void wrapsAsAPainterWraps()
    {
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QImage image = canvas({ 700, 100 });
        const QFont font = designFont(points, bold, italic);
        QPainter painter(&image);
        painter.setFont(font);
        const QStringList captions { QStringLiteral("Mind / Nervous System"), QStringLiteral("Korvalis Products"),
            QStringLiteral("Homeopathy"), QStringLiteral("Materia Medica: Remedies") };
        for (const QString &text : QStringList { Paragraph } + captions) {
            int from = 120, to = 600, step = 3;
            if (text != Paragraph) {
                const int across = painter.boundingRect(QRect(0, 0, 4000, 400), Qt::AlignLeft, text).width();
                from = across - 12;
                to = across + 12;
                step = 1;
            }
            for (int width = from; width <= to; width += step) {
                const QRect area(0, 0, width, 4000);
                const QRect byPainter = painter.boundingRect(area, Qt::AlignLeft | Qt::TextWordWrap, text);
                designtext::Block block;
                block.draw(painter, area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, font);
                QVERIFY2(std::abs(block.takenSize().height() - byPainter.height()) <= 1,
                    qPrintable(QStringLiteral("\"%1\" %2 px wide: %3 px high against %4")
                                   .arg(text.left(20))
                                   .arg(width)
                                   .arg(block.takenSize().height())
                                   .arg(byPainter.height())));
            }
        }
    }

    // The letters are drawn at the asked size: the ink covers what a painter's text covers.
    void drawsAtTheAskedSize_data() { addSizes(); }
    void drawsAtTheAskedSize()
    {
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QFont font = designFont(points, bold, italic);
        const QString text = QStringLiteral("Homeopathy by Korvalis");
        const QRect area(10, 10, 580, 80);
        QImage ours = canvas({ 600, 100 }), qts = canvas({ 600, 100 });
        {
            QPainter painter(&ours);
            painter.setPen(Qt::black);
            designtext::Block block;
            block.draw(painter, area, Qt::AlignCenter, text, font);
        }
        {
            QPainter painter(&qts);
            painter.setPen(Qt::black);
            painter.setFont(font);
            painter.drawText(area, Qt::AlignCenter, text);
        }
        const QString apart = inkApart(ours, qts);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    // A caption too long for its button is wrapped, then shrunk until it fits.
    void captionShrinksIntoItsButton()
    {
        QImage image = canvas({ 200, 100 });
        QPainter painter(&image);
        const QRect area(0, 0, 90, 36);
        designtext::Block block;
        block.draw(painter, area, Qt::AlignCenter, QStringLiteral("Materia Medica: Remedies of the Kitchen"),
            designFont(12, true, false), designtext::Fit::Shrink);
        QVERIFY(block.takenSize().width() <= area.width());
        QVERIFY(block.takenSize().height() <= area.height());
        QVERIFY(block.takenSize().height() > 20); // on more than one line
    }

    // A label draws its plain text itself (its letters on whole pixels, so not as Qt's
    // label would), where Qt's label puts it: the same ink, within a pixel, for each
    // alignment, margin, indent and wrapping. Rich text is left to Qt's label.
    void labelsDrawWhereQtLabelsDo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("indent");
        QTest::addColumn<bool>("drawnItself");
        const QString words = QStringLiteral("Gout often starts at night in the joint of the big toe");
        const int left = Qt::AlignLeft | Qt::AlignTop;
        QTest::newRow("left, top") << words << left << 0 << -1 << true;
        QTest::newRow("right, top") << words << int(Qt::AlignRight | Qt::AlignTop) << 0 << -1 << true;
        QTest::newRow("centred") << words << int(Qt::AlignCenter) << 0 << -1 << true;
        QTest::newRow("left, bottom") << words << int(Qt::AlignLeft | Qt::AlignBottom) << 0 << -1 << true;
        QTest::newRow("margin") << words << left << 6 << -1 << true;
        QTest::newRow("indent") << words << left << 0 << 12 << true;
        QTest::newRow("paragraph") << Paragraph << left << 0 << -1 << true;
        QTest::newRow("rich text") << QStringLiteral("<b>Gout</b> at night") << int(Qt::AlignRight | Qt::AlignTop) << 0
                                   << -1 << false;
    }
    void labelsDrawWhereQtLabelsDo()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(int, margin);
        QFETCH(int, indent);
        QFETCH(bool, drawnItself);
        QWidget page;
        page.resize(400, 200);
        const auto prepared = [&](QLabel *label) {
            label->setGeometry(0, 0, 300, 160);
            label->setFont(designFont(10.5, false, false));
            label->setTextFormat(drawnItself ? Qt::PlainText : Qt::RichText);
            label->setWordWrap(true);
            label->setAlignment(Qt::Alignment(alignment));
            label->setMargin(margin);
            label->setIndent(indent);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, Qt::white);
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            return label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage ours = prepared(controls::label(&page, "lblOurs", text, { 0, 0, 4500, 2400 }));
        QLabel plain(text, &page);
        const QImage qts = prepared(&plain);
        const QString apart = inkApart(ours, qts);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
        QCOMPARE(ours != qts, drawnItself);
    }
};

QTEST_MAIN(TestDesignText)
#include "tst_designtext.moc"
