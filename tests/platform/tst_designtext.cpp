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

    // Wrapped in many widths, the text takes the lines and the height a painter gives it.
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
        for (int width = 120; width <= 600; width += 3) {
            const QRect area(0, 0, width, 4000);
            const QRect byPainter = painter.boundingRect(area, Qt::AlignLeft | Qt::TextWordWrap, Paragraph);
            designtext::Block block;
            block.draw(painter, area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Paragraph, font);
            QVERIFY2(std::abs(block.takenSize().height() - byPainter.height()) <= 1,
                qPrintable(QStringLiteral("%1 px wide: %2 px high against %3")
                               .arg(width)
                               .arg(block.takenSize().height())
                               .arg(byPainter.height())));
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
        const QRect a = ink(ours), b = ink(qts);
        QVERIFY(!a.isEmpty());
        for (const auto &[mine, theirs] : { std::pair(a.left(), b.left()), std::pair(a.right(), b.right()),
                 std::pair(a.top(), b.top()), std::pair(a.bottom(), b.bottom()) })
            QVERIFY2(std::abs(mine - theirs) <= 1,
                qPrintable(QStringLiteral("ink %1,%2 %3x%4 against %5,%6 %7x%8")
                               .arg(a.x())
                               .arg(a.y())
                               .arg(a.width())
                               .arg(a.height())
                               .arg(b.x())
                               .arg(b.y())
                               .arg(b.width())
                               .arg(b.height())));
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

    // A label draws its plain text itself, where its alignment puts it; rich text is
    // drawn by the label as any label's.
    void labelsDrawWhereAligned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("inkOnTheRight");
        QTest::newRow("plain, left") << QStringLiteral("Gout") << int(Qt::AlignLeft | Qt::AlignTop) << false;
        QTest::newRow("plain, right") << QStringLiteral("Gout") << int(Qt::AlignRight | Qt::AlignTop) << true;
        QTest::newRow("rich, right") << QStringLiteral("<b>Gout</b>") << int(Qt::AlignRight | Qt::AlignTop) << true;
    }
    void labelsDrawWhereAligned()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, inkOnTheRight);
        QWidget page;
        page.resize(300, 60);
        QLabel *label = controls::label(&page, "lblTest", text, { 0, 0, 4500, 900 });
        label->setFont(controls::font(14));
        label->setAlignment(Qt::Alignment(alignment));
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        const QRect found = ink(label->grab().toImage());
        QVERIFY(!found.isEmpty());
        QCOMPARE(found.left() > label->width() / 2, inkOnTheRight);
        QVERIFY(found.top() < 10);
    }
};

QTEST_MAIN(TestDesignText)
#include "tst_designtext.moc"
