// Pixel facts of the start screen's explanatory picture, read from the image
// the build painted.

#include "tests/support/picture_resources.h"

#include <QImage>
#include <QRect>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

const QString kPicture = paintedOriginal("explanatory.bmp");
const QRect kPanel(9, 347, 580, 91); // x 9..588, y 347..437

bool isDark(QRgb p)
{
    return qRed(p) < 128;
}

bool isWhite(QRgb p)
{
    return (p & 0xFFFFFF) == 0xFFFFFF;
}

} // namespace

class TestExplanatoryPicture : public QObject
{
    Q_OBJECT

private:
    QImage image_;

    int meanGrey(QPoint at) const
    {
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                sum += qGray(image_.pixel(at + QPoint(dx, dy)));
        return sum / 9;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(image_.loadFromData(fileBytes(kPicture), "BMP"));
        QCOMPARE(image_.size(), QSize(599, 480));
        image_ = image_.convertToFormat(QImage::Format_RGB32);
    }

    // An uncompressed 24-bit bitmap: a 54-byte header, then 599 x 480 pixels
    // of 3 bytes in rows padded to 1800 bytes.
    void storedForm() { verifyBitmapFile(fileBytes(kPicture), QSize(599, 480), 864054); }

    // The panel is pure white wherever no text is: its margins all round and
    // the room after the short closing line.
    // clang-format off
    void panelMargins_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("top rows") << QRect(QPoint(9, 347), QPoint(588, 352));
        QTest::newRow("bottom rows") << QRect(QPoint(9, 431), QPoint(588, 437));
        QTest::newRow("left columns") << QRect(QPoint(9, 347), QPoint(15, 437));
        QTest::newRow("right columns") << QRect(QPoint(581, 347), QPoint(588, 437));
        QTest::newRow("after the closing line") << QRect(QPoint(443, 418), QPoint(588, 437));
    }
    // clang-format on
    void panelMargins()
    {
        QFETCH(QRect, area);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!isWhite(image_.pixel(x, y)))
                    QFAIL(qPrintable(
                        QStringLiteral("(%1, %2) is #%3, not white")
                            .arg(x)
                            .arg(y)
                            .arg(image_.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    }

    // The text is smoothed with greys only: the panel holds no other colour.
    void panelHoldsOnlyGreys()
    {
        int dark = 0;
        for (int y = kPanel.top(); y <= kPanel.bottom(); ++y)
            for (int x = kPanel.left(); x <= kPanel.right(); ++x) {
                const QRgb p = image_.pixel(x, y);
                if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) is not grey").arg(x).arg(y)));
                dark += qRed(p) == 0;
            }
        QVERIFY2(dark > 2000, "the text has solid black strokes");
    }

    // The landscape shows on all four sides of the panel: a ring of warm
    // sand colours, never white or grey.
    // clang-format off
    void landscapeAroundPanel_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("above") << QRect(QPoint(0, 340), QPoint(598, 346));
        QTest::newRow("left") << QRect(QPoint(0, 347), QPoint(8, 437));
        QTest::newRow("right") << QRect(QPoint(589, 347), QPoint(598, 437));
        QTest::newRow("below") << QRect(QPoint(0, 438), QPoint(598, 479));
    }
    // clang-format on
    void landscapeAroundPanel()
    {
        QFETCH(QRect, area);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image_.pixel(x, y);
                if (qRed(p) - qBlue(p) < 10)
                    QFAIL(
                        qPrintable(QStringLiteral("(%1, %2) is not a sand colour").arg(x).arg(y)));
            }
    }

    // Each line: its capitals are 9 rows high from the given top row, its ink
    // runs from column 16 to its right end, the justified lines spread their
    // spare room over word spaces of 4 to 10 columns, and an accented
    // capital puts its accent in the two rows above the line.
    // clang-format off
    void textLines_data()
    {
        QTest::addColumn<int>("capTop");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("justified");
        QTest::addColumn<bool>("accented");
        QTest::newRow("1") << 354 << 580 << 12 << true << false;
        QTest::newRow("2") << 367 << 580 << 12 << true << true;
        QTest::newRow("3") << 381 << 580 << 13 << true << false;
        QTest::newRow("4") << 394 << 580 << 14 << true << false;
        QTest::newRow("5") << 407 << 580 << 12 << true << true;
        QTest::newRow("6") << 421 << 442 << 12 << false << false;
    }
    // clang-format on
    void textLines()
    {
        QFETCH(int, capTop);
        QFETCH(int, right);
        QFETCH(int, words);
        QFETCH(bool, justified);
        QFETCH(bool, accented);

        // Rows full of strokes: exactly the 9 rows of the capitals.
        QList<int> strokeRows;
        for (int y = capTop - 4; y <= capTop + 10; ++y) {
            int dark = 0;
            for (int x = kPanel.left(); x <= kPanel.right(); ++x)
                dark += isDark(image_.pixel(x, y));
            if (dark >= 50)
                strokeRows << y;
        }
        QCOMPARE(strokeRows.size(), 9);
        QCOMPARE(strokeRows.front(), capTop);
        QCOMPARE(strokeRows.back(), capTop + 8);

        // The accent row, two rows above the capitals.
        auto darkIn = [&](int y) {
            int n = 0;
            for (int x = kPanel.left(); x <= kPanel.right(); ++x)
                n += isDark(image_.pixel(x, y));
            return n;
        };
        QCOMPARE(darkIn(capTop - 2) > 0, accented);

        // Horizontal extent and word spaces, over the rows of the line.
        const int top = capTop - 2, bottom = capTop + 10;
        auto columnInked = [&](int x) {
            for (int y = top; y <= bottom; ++y)
                if (qRed(image_.pixel(x, y)) < 200)
                    return true;
            return false;
        };
        int first = -1, last = -1;
        for (int x = kPanel.left(); x <= kPanel.right(); ++x)
            for (int y = top; y <= bottom; ++y)
                if (!isWhite(image_.pixel(x, y))) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        QCOMPARE(first, 16);
        QCOMPARE(last, right);

        QList<int> spaces;
        int run = 0;
        for (int x = first; x <= last; ++x) {
            if (!columnInked(x)) {
                ++run;
            } else {
                if (run >= 3)
                    spaces << run;
                run = 0;
            }
        }
        QCOMPARE(spaces.size(), words - 1);
        if (justified)
            for (int s : spaces)
                QVERIFY2(s >= 4 && s <= 10,
                         qPrintable(QStringLiteral("a word space of %1 columns").arg(s)));
    }

    // The Q's tail dips one row below the line, and no further.
    // clang-format off
    void qTail_data()
    {
        QTest::addColumn<int>("capTop");
        QTest::addColumn<int>("left"); // the Q's columns
        QTest::addColumn<int>("right");
        QTest::newRow("QUELLE, line 1") << 354 << 489 << 496;
        QTest::newRow("QUESTO, line 5") << 407 << 16 << 23;
    }
    // clang-format on
    void qTail()
    {
        QFETCH(int, capTop);
        QFETCH(int, left);
        QFETCH(int, right);
        const int below = capTop + 9; // the row under the capitals' last row
        bool tail = false;
        for (int x = left; x <= right; ++x)
            tail = tail || qRed(image_.pixel(x, below)) < 64;
        QVERIFY2(tail, "the tail shows in the row below the line");
        for (int y = below + 1; y <= below + 2; ++y) // the next line starts lower
            for (int x = left - 1; x <= right + 1; ++x)
                if (!isWhite(image_.pixel(x, y)))
                    QFAIL(qPrintable(QStringLiteral("ink at (%1, %2)").arg(x).arg(y)));
    }

    // The small monument at about (135, 193) stands in front of the middle
    // one's shaded face: its own faces are clearly darker and lighter than
    // that face (means over 3 x 3 pixels, in grey levels).
    // clang-format off
    void smallMonumentFaces_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("lighter"); // at least this much; negative: darker
        QTest::newRow("its shaded face") << QPoint(132, 194) << -20;
        QTest::newRow("its lit face") << QPoint(139, 195) << 30;
    }
    // clang-format on
    void smallMonumentFaces()
    {
        QFETCH(QPoint, at);
        QFETCH(int, lighter);
        const int behind = (meanGrey(QPoint(118, 194)) + meanGrey(QPoint(152, 194))) / 2;
        const int face = meanGrey(at);
        QVERIFY2(
            lighter < 0 ? face <= behind + lighter : face >= behind + lighter,
            qPrintable(QStringLiteral("grey %1 before a face of grey %2").arg(face).arg(behind)));
    }

    // Its shaded side is edged in shadow from below the apex to the sand:
    // on each row the outline holds a pixel darker than both faces behind.
    void smallMonumentShadowEdge()
    {
        const int behind = (meanGrey(QPoint(118, 194)) + meanGrey(QPoint(152, 194))) / 2;
        const int face = meanGrey(QPoint(132, 194));
        for (int y = 188; y <= 198; ++y) {
            const int edge =
                int(std::lround(135 - 10 * (y - 186) / 14.0)); // apex (135, 186) to (125, 200)
            int darkest = 255;
            for (int x = edge - 1; x <= edge + 1; ++x)
                darkest = std::min(darkest, qGray(image_.pixel(x, y)));
            QVERIFY2(darkest <= face - 5 && darkest <= behind - 35,
                     qPrintable(QStringLiteral("row %1: grey %2").arg(y).arg(darkest)));
        }
    }

    // The painting's colours, averaged over 7 x 7 pixels to look through the grain.
    // clang-format off
    void landscapeColours_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("pale grey sky") << QPoint(100, 100) << QColor(0xC0BDBB) << 20;
        QTest::newRow("lit face of the largest monument") << QPoint(420, 150) << QColor(0xCA9F6F) << 20;
        QTest::newRow("shaded face of the largest monument") << QPoint(300, 150) << QColor(0xA67F61) << 20;
        QTest::newRow("lit face of the middle monument") << QPoint(180, 160) << QColor(0xCA9F6F) << 25;
        QTest::newRow("pale yellow ochre sand") << QPoint(330, 280) << QColor(0xE7C17B) << 20;
        QTest::newRow("orange-brown sand below the panel") << QPoint(150, 460) << QColor(0xB1794B) << 20;
        QTest::newRow("foliage of the right tree") << QPoint(500, 222) << QColor(0x7E644C) << 30;
        QTest::newRow("foliage of the left trees") << QPoint(70, 232) << QColor(0x7E644C) << 30;
    }
    // clang-format on
    void landscapeColours()
    {
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        QFETCH(int, tolerance);
        int r = 0, g = 0, b = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QRgb p = image_.pixel(at + QPoint(dx, dy));
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
        const QColor mean(r / 49, g / 49, b / 49);
        QVERIFY2(std::abs(mean.red() - expected.red()) <= tolerance
                     && std::abs(mean.green() - expected.green()) <= tolerance
                     && std::abs(mean.blue() - expected.blue()) <= tolerance,
                 qPrintable(mean.name() + QStringLiteral(" instead of about ") + expected.name()));
    }

    // The sky is bluish at the top right and pinkish beige by the horizon.
    void skyTints()
    {
        auto mean = [&](int x0, int y0) {
            int r = 0, b = 0;
            for (int y = y0; y < y0 + 10; ++y)
                for (int x = x0; x < x0 + 10; ++x) {
                    r += qRed(image_.pixel(x, y));
                    b += qBlue(image_.pixel(x, y));
                }
            return std::pair(r / 100, b / 100);
        };
        const auto [topR, topB] = mean(575, 5);
        QVERIFY2(topB > topR, "the top right of the sky is bluish");
        const auto [lowR, lowB] = mean(580, 185);
        QVERIFY2(lowR > lowB + 10, "the sky by the horizon is pinkish beige");
    }

    // A painting, not flat fills.
    void distinctColours()
    {
        QSet<QRgb> colours;
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                colours.insert(image_.pixel(x, y) & 0xFFFFFF);
        QVERIFY2(colours.size() >= 100000 && colours.size() <= 180000,
                 qPrintable(QString::number(colours.size()) + QStringLiteral(" distinct colours")));
    }
};

QTEST_GUILESS_MAIN(TestExplanatoryPicture)
#include "tst_explanatory_picture.moc"
