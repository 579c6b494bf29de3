// Pixel facts of the calculator window's background picture, read from the
// image the build painted and compiled into the program.

#include "tests/support/picture_resources.h"

#include <QtTest>

#include <QImage>
#include <QSet>

#include <algorithm>

namespace {

// A namespace-scope constant, built when the test starts, naming the painter's original in the
// build's folder rather than the copy in the resources.
const QString kBackground = paintedOriginal("form1_background.bmp");

// Compared with pixels whose alpha byte rgbAt has masked off, so these are 24-bit values.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kPink = 0xFF8080;
constexpr QRgb kNavy = 0x000080;
constexpr QRgb kGrey = 0x808080;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kPurple = 0x800080;
constexpr QRgb kTeal = 0x008080;
constexpr QRgb kOlive = 0x808000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kDarkGreen = 0x008000;
constexpr QRgb kLavender = 0xC0C0FF;
constexpr QRgb kLightCyan = 0xC0FFFF;
constexpr QRgb kCaptionBlue = 0x0000C0;
constexpr QRgb kPanelYellow = 0xFFFFE0;

// Every pixel of the picture must be one of these seventeen, except the pale shades
// colourInventory allows inside the panel.
const QList<QRgb> kFlatColours = {
    kWhite, kBlack, kRed,   kPink,      kNavy,     kGrey,      kYellow,      kPurple,     kTeal,
    kOlive, kBlue,  kGreen, kDarkGreen, kLavender, kLightCyan, kCaptionBlue, kPanelYellow};

// Corners are inclusive: QRect(QPoint, QPoint) takes the second point as right() and bottom(), so
// the first box spans x 10-146, 137 pixels wide.
const QList<QRect> kCaptionBoxes = {
    QRect(QPoint(10, 319), QPoint(146, 343)),  QRect(QPoint(10, 346), QPoint(146, 370)),
    QRect(QPoint(292, 317), QPoint(429, 342)), QRect(QPoint(292, 345), QPoint(428, 372)),
    QRect(QPoint(293, 375), QPoint(429, 399)), QRect(QPoint(293, 402), QPoint(429, 427)),
    QRect(QPoint(293, 429), QPoint(429, 453)),
};
// captionBoxes, colourInventory, panel and panelText all rely on these bounds, x 405-623 and rows
// 12-125.
const QRect kPanel(QPoint(405, 12), QPoint(623, 125));
// drawing() requires every line-coloured pixel outside the caption boxes to lie here.
const QRect kDrawingArea(QPoint(45, 47), QPoint(468, 360));

// End points of the drawn lines; lines() walks between pairs of them, and drawing() checks the
// apex and the hidden front corner directly.
const QPoint kApex(235, 47);
const QPoint kLeftCorner(46, 272);
const QPoint kFrontCorner(296, 359);
const QPoint kRightCorner(466, 227);
const QPoint kBackCorner(225, 142);
const QPoint kFaceHeightFoot(388, 287);

// The margin grows each box on all four sides; lines() passes 3, so samples within 3 pixels of a
// box are skipped.
bool underCaptionBox(QPoint p, int margin)
{
    return std::any_of(kCaptionBoxes.begin(), kCaptionBoxes.end(), [&](const QRect& box) {
        return box.adjusted(-margin, -margin, margin, margin).contains(p);
    });
}

// Searches the square of side 2 x radius + 1 around the centre, skipping points off the image, so
// a line one pixel from its computed position still matches; radius 1 checks 9 pixels.
bool windowHolds(const QImage& image, QPoint centre, int radius, QRgb colour)
{
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x)
            if (image.valid(x, y) && rgbAt(image, x, y) == colour)
                return true;
    return false;
}

// No bounds check, unlike windowHolds: the rectangle must lie inside the image.
bool rectHolds(const QImage& image, const QRect& rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (rgbAt(image, x, y) == colour)
                return true;
    return false;
}

// A pale shade between the panel's yellow and white.
bool isPale(QRgb c)
{
    // Both the panel's yellow (blue 0xE0) and pure white pass, so callers exclude the flat colours
    // first or narrow the blue range.
    return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) >= 0xE0;
}

} // namespace

class TestCalculatorPicture : public QObject
{
    Q_OBJECT

private:
    // Loaded once in initTestCase and read by every test slot.
    QImage background_;

private slots:
    void initTestCase()
    {
        background_ = QImage(kBackground);
        QVERIFY(!background_.isNull());
    }

    // An uncompressed 24-bit bitmap of 626 x 476 pixels.
    void storedForm() { verifyBitmapFile(fileBytes(kBackground), QSize(626, 476), 894934); }

    // Outline, fill, and one line of 1-pixel text, centred, with its baseline
    // on the tenth row below the top outline.
    // clang-format off
    void captionBoxes_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<uint>("fill");
        QTest::addColumn<uint>("ink");
        // names[i] labels row i, so names and kCaptionBoxes must keep the same length and order.
        const char *names[] = {"altezza", "lato", "altezza del fuoco", "lato all'altezza del  fuoco",
                               "spigolo", "altezza faccia laterale", "superficie della base"};
        for (int i = 0; i < kCaptionBoxes.size(); ++i) {
            // The two boxes on the left use lavender with navy text, the five others light cyan
            // with the caption blue.
            const bool left = i < 2;
            QTest::newRow(names[i]) << kCaptionBoxes[i] << uint(left ? kLavender : kLightCyan)
                                    << uint(left ? kNavy : kCaptionBlue);
        }
    }
    // clang-format on

    void captionBoxes()
    {
        QFETCH(QRect, box);
        QFETCH(uint, fill);
        QFETCH(uint, ink);
        // The whole outline, corners included, must be black.
        for (int x = box.left(); x <= box.right(); ++x) {
            QCOMPARE(rgbAt(background_, x, box.top()), kBlack);
            QCOMPARE(rgbAt(background_, x, box.bottom()), kBlack);
        }
        for (int y = box.top(); y <= box.bottom(); ++y) {
            QCOMPARE(rgbAt(background_, box.left(), y), kBlack);
            QCOMPARE(rgbAt(background_, box.right(), y), kBlack);
        }

        // For the first box, top 319 gives baseline 329: the highest ink must sit on row 323 and
        // the lowest no lower than 331.
        const int baseline = box.top() + 10;
        QRect inked;
        // Only the interior is scanned; every pixel there must be the fill or the ink, with no
        // blended shade.
        for (int y = box.top() + 1; y < box.bottom(); ++y) {
            for (int x = box.left() + 1; x < box.right(); ++x) {
                const QRgb c = rgbAt(background_, x, y);
                QVERIFY2(c == fill || c == ink,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                if (c != ink)
                    continue;
                inked |= QRect(x, y, 1, 1);
                // Strokes are one pixel wide: no 2 x 2 block of ink.
                QVERIFY(!(rgbAt(background_, x + 1, y) == ink && rgbAt(background_, x, y + 1) == ink
                          && rgbAt(background_, x + 1, y + 1) == ink));
            }
        }
        // With no ink at all, inked stays empty and its top of 0 fails this comparison.
        QCOMPARE(inked.top(), baseline - 6);     // ascenders 7 pixels high
        QVERIFY(inked.bottom() <= baseline + 2); // descenders 2 pixels
        // The whole box width is searched, and the black outline never matches the ink colour.
        QVERIFY(rectHolds(background_, QRect(box.left(), baseline, box.width(), 1), ink));
        // Centred within one pixel: margins 20 and 21 pass, 20 and 22 fail.
        const int leftMargin = inked.left() - box.left();
        const int rightMargin = box.right() - inked.right();
        QVERIFY2(std::abs(leftMargin - rightMargin) <= 1,
                 qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
    }

    // Each line runs between its points in its colour, except where it
    // passes under a caption box.
    // clang-format off
    void lines_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<uint>("colour");
        // The share of samples that have the colour near them: 1.0 for solid lines, between 0.45
        // and 0.75 for the pink back edges, which must be broken but mostly present.
        QTest::addColumn<double>("minShare"); // of the samples holding the colour
        QTest::addColumn<double>("maxShare");
        QTest::newRow("left lateral edge") << kApex << kLeftCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("front lateral edge") << kApex << kFrontCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("right lateral edge") << kApex << kRightCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("left front base edge") << kLeftCorner << kFrontCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("right front base edge") << kRightCorner << kFrontCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("face height") << kApex << kFaceHeightFoot << uint(kTeal) << 1.0 << 1.0;
        QTest::newRow("left back base edge") << kLeftCorner << kBackCorner << uint(kPink) << 0.45 << 0.75;
        QTest::newRow("right back base edge") << kBackCorner << kRightCorner << uint(kPink) << 0.45 << 0.75;
    }
    // clang-format on

    void lines()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(uint, colour);
        QFETCH(double, minShare);
        QFETCH(double, maxShare);
        // The longer axis span, so samples are at most one pixel apart on each axis; apex to left
        // corner gives max(189, 225) = 225 steps, and i from 6 to 219 gives 214 points before
        // boxes are skipped.
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        int samples = 0;
        int holding = 0;
        // The ends, where lines meet, are left out.
        for (int i = 6; i <= steps - 6; ++i) {
            const QPoint p(int(std::lround(from.x() + (to.x() - from.x()) * double(i) / steps)),
                           int(std::lround(from.y() + (to.y() - from.y()) * double(i) / steps)));
            // Points near a box are left out of the samples entirely, not counted as missing.
            if (underCaptionBox(p, 3))
                continue;
            ++samples;
            if (windowHolds(background_, p, 1, colour))
                ++holding;
            else if (minShare == 1.0)
                QFAIL(qPrintable(QStringLiteral("no line at (%1, %2)").arg(p.x()).arg(p.y())));
        }
        // Guards against a line so hidden by boxes that the share would mean little.
        QVERIFY(samples > 50);
        QVERIFY(holding >= minShare * samples);
        QVERIFY(holding <= maxShare * samples);
        // Solid lines reach their end points (the front corner is hidden).
        if (minShare == 1.0) {
            // The start must have the colour within 2 pixels; the end is checked only when it is
            // not inside a box.
            QVERIFY(windowHolds(background_, from, 2, colour));
            if (!underCaptionBox(to, 0))
                QVERIFY(windowHolds(background_, to, 2, colour));
        }
    }

    void drawing()
    {
        // The apex is the topmost point; all of the drawing stays within its
        // bounds, and the caption boxes hide the front corner.
        QCOMPARE(rgbAt(background_, kApex.x(), kApex.y()), kRed);
        // The front corner lies inside the fourth caption box, so its pixel is that box's fill.
        QCOMPARE(rgbAt(background_, kFrontCorner.x(), kFrontCorner.y()), kLightCyan);
        const QList<QRgb> lineColours = {kRed,  kPink,  kNavy, kGrey,  kYellow,   kPurple,
                                         kTeal, kOlive, kBlue, kGreen, kDarkGreen};
        // Starts below the last row, so any line pixel found lowers it.
        int topmost = background_.height();
        int specks = 0;
        for (int y = 0; y < background_.height(); ++y) {
            for (int x = 0; x < background_.width(); ++x) {
                const QRgb c = rgbAt(background_, x, y);
                // White, black and the fills are not line colours, and caption-box pixels are
                // skipped.
                if (!lineColours.contains(c) || underCaptionBox({x, y}, 0))
                    continue;
                QVERIFY2(kDrawingArea.contains(x, y),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                topmost = std::min(topmost, y);
                // Pixels of these four colours anywhere in the drawing count, and their total must
                // be 35 to 65.
                if (c == kOlive || c == kBlue || c == kGreen || c == kDarkGreen)
                    ++specks;
            }
        }
        QCOMPARE(topmost, kApex.y());
        QVERIFY2(specks >= 35 && specks <= 65, qPrintable(QString::number(specks)));

        // The red texture: on every other row no two red pixels touch.
        bool rowsClear[2] = {true, true};
        // rowsClear is indexed by row parity; exactly one parity may hold touching red pairs, e.g.
        // pairs on even rows only give {false, true}.
        for (int y = 0; y < background_.height(); ++y)
            for (int x = 0; x + 1 < background_.width(); ++x)
                if (rgbAt(background_, x, y) == kRed && rgbAt(background_, x + 1, y) == kRed)
                    rowsClear[y % 2] = false;
        QVERIFY(rowsClear[0] != rowsClear[1]);

        // Where the lines show between the boxes and the input boxes.
        QVERIFY(rectHolds(background_, QRect(QPoint(315, 343), QPoint(320, 344)), kRed));
        // The red line may show in either of these two spans.
        QVERIFY(rectHolds(background_, QRect(QPoint(286, 343), QPoint(291, 344)), kRed)
                || rectHolds(background_, QRect(QPoint(292, 343), QPoint(296, 344)), kRed));
        // A third span of the rows just under the boxes' edges must also show red.
        QVERIFY(rectHolds(background_, QRect(QPoint(240, 343), QPoint(266, 345)), kRed));

        // Rows 454-475 are white from edge to edge.
        for (int y = 454; y <= 475; ++y)
            for (int x = 0; x < background_.width(); ++x)
                QCOMPARE(rgbAt(background_, x, y), kWhite);
    }

    // The axis: purple on x 235 in runs of 1-15 rows broken by 1-6 rows,
    // from row 57 to row 248, and on every other row of x 236.
    void axis()
    {
        // Both ends of the axis are fixed.
        QCOMPARE(rgbAt(background_, 235, 57), kPurple);
        QCOMPARE(rgbAt(background_, 235, 248), kPurple);
        int run = 0;
        int gap = 0;
        QSet<int> parities;
        // Runs to row 249, where purple is forced false, so the last run is checked against 15 as
        // well.
        for (int y = 57; y <= 249; ++y) {
            const bool purple = y <= 248 && rgbAt(background_, 235, y) == kPurple;
            if (purple) {
                // A gap is checked only when purple resumes; the run check below fires when purple
                // stops.
                if (gap > 0)
                    QVERIFY2(gap <= 6,
                             qPrintable(
                                 QStringLiteral("break of %1 rows before row %2").arg(gap).arg(y)));
                gap = 0;
                ++run;
            } else {
                if (run > 0)
                    QVERIFY2(
                        run <= 15,
                        qPrintable(QStringLiteral("run of %1 rows before row %2").arg(run).arg(y)));
                run = 0;
                ++gap;
            }
            // Purple on x 236 must have purple beside it on x 235, and all such rows must share
            // one parity.
            if (y <= 248 && rgbAt(background_, 236, y) == kPurple) {
                QVERIFY(purple);
                parities.insert(y % 2);
            }
        }
        // Also fails when x 236 holds no purple at all, since the set is then empty.
        QCOMPARE(parities.size(), 1);
        // No purple may appear anywhere off these two columns and rows.
        for (int y = 0; y < background_.height(); ++y)
            for (int x = 0; x < background_.width(); ++x)
                if (rgbAt(background_, x, y) == kPurple)
                    QVERIFY((x == 235 || x == 236) && y >= 57 && y <= 248);
    }

    // Seventeen flat colours, and pale shades only at the panel's edges.
    void colourInventory()
    {
        QSet<QRgb> pale;
        for (int y = 0; y < background_.height(); ++y) {
            for (int x = 0; x < background_.width(); ++x) {
                const QRgb c = rgbAt(background_, x, y);
                if (kFlatColours.contains(c))
                    continue;
                // Any colour off the palette must be pale and inside the panel; the message gives
                // it zero-padded in hex.
                QVERIFY2(isPale(c) && kPanel.contains(x, y),
                         qPrintable(QStringLiteral("#%1 at (%2, %3)")
                                        .arg(c, 6, 16, QLatin1Char('0'))
                                        .arg(x)
                                        .arg(y)));
                pale.insert(c);
            }
        }
        // At least one and at most 28 distinct pale shades.
        QVERIFY(!pale.isEmpty());
        QVERIFY(pale.size() <= 28);
    }

    // The pale-yellow panel with its notches, and the strip at x 621-623
    // that stays visible beside the label covering the panel.
    void panel()
    {
        // Rows 14-123 only, and up to x 620: the edge rows and the strip at x 621-623 are checked
        // separately.
        for (int y = kPanel.top() + 2; y <= kPanel.bottom() - 2; ++y)
            for (int x = kPanel.left(); x <= 620; ++x) {
                const QRgb c = rgbAt(background_, x, y);
                QVERIFY(c == kPanelYellow || c == kBlack);
            }
        // The edge rows are yellow up to x 496, then x 497-508 carry the notches.
        for (int x = kPanel.left(); x <= 496; ++x) {
            QCOMPARE(rgbAt(background_, x, kPanel.top()), kPanelYellow);
            QCOMPARE(rgbAt(background_, x, kPanel.bottom()), kPanelYellow);
        }
        for (int x = 497; x <= 508; ++x) { // the notches: nearly white
            QVERIFY(isPale(rgbAt(background_, x, kPanel.top()))
                    && qBlue(rgbAt(background_, x, kPanel.top())) >= 0xF0);
            QVERIFY(isPale(rgbAt(background_, x, kPanel.bottom()))
                    && qBlue(rgbAt(background_, x, kPanel.bottom())) >= 0xF0);
        }
        // A white frame one pixel outside the panel, x 404-624 on rows 11 and 126.
        for (int x = kPanel.left() - 1; x <= kPanel.right() + 1; ++x) {
            QCOMPARE(rgbAt(background_, x, kPanel.top() - 1), kWhite);
            QCOMPARE(rgbAt(background_, x, kPanel.bottom() + 1), kWhite);
        }
        for (int y = kPanel.top(); y <= kPanel.bottom(); ++y) {
            QCOMPARE(rgbAt(background_, kPanel.left() - 1, y), kWhite);
            QCOMPARE(rgbAt(background_, kPanel.right() + 1, y), kWhite);
        }
    }

    // Columns: how many of x 621-623 are pale yellow (the rest nearly
    // white); -1 where all three are pure white, outside the strip.
    // clang-format off
    void panelStrip_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<int>("columns");
        QTest::newRow("rows 0-12, above the strip") << 0 << 12 << -1;
        QTest::newRow("rows 13-30") << 13 << 30 << 1;
        QTest::newRow("rows 31-44") << 31 << 44 << 2;
        QTest::newRow("rows 45-61") << 45 << 61 << 3;
        QTest::newRow("rows 66-79") << 66 << 79 << 0;
        QTest::newRow("rows 83-87") << 83 << 87 << 1;
        QTest::newRow("rows 88-94") << 88 << 94 << 2;
        QTest::newRow("rows 95-125") << 95 << 125 << 3;
        QTest::newRow("rows 126-475, below the strip") << 126 << 475 << -1;
    }
    // clang-format on

    void panelStrip()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(int, columns);
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int k = 0; k < 3; ++k) {
                const QRgb c = rgbAt(background_, 621 + k, y);
                // Yellow means blue 0xE0-0xE8, nearly white 0xF0-0xFF; a blue of 0xE9-0xEF matches
                // neither and fails. With columns 2, x 621 and 622 must be yellow and 623 nearly
                // white.
                const bool yellow = isPale(c) && qBlue(c) <= 0xE8;
                const bool nearlyWhite = isPale(c) && qBlue(c) >= 0xF0;
                const bool expected =
                    columns < 0 ? c == kWhite : (k < columns ? yellow : nearlyWhite);
                QVERIFY2(expected, qPrintable(QStringLiteral("#%1 at (%2, %3)")
                                                  .arg(c, 6, 16, QLatin1Char('0'))
                                                  .arg(621 + k)
                                                  .arg(y)));
            }
        }
    }

    // Five lines of heavy black text, centred on x 514, baselines 26-106;
    // tallest letters 9 rows above the baseline, descenders 3 below.
    void panelText()
    {
        // Baselines 20 rows apart, so the scanned bands, baseline - 10 to baseline + 4, never
        // overlap.
        const int baselines[] = {26, 46, 66, 86, 106};
        for (int baseline : baselines) {
            QRect inked;
            for (int y = baseline - 10; y <= baseline + 4; ++y)
                for (int x = kPanel.left(); x <= kPanel.right(); ++x)
                    if (rgbAt(background_, x, y) == kBlack)
                        inked |= QRect(x, y, 1, 1);
            // For baseline 26 the highest black pixel must be on row 17.
            QCOMPARE(inked.top(), baseline - 9);
            // A line without descenders ends on its baseline; otherwise it ends exactly 3 rows
            // below.
            QVERIFY(inked.bottom() == baseline || inked.bottom() == baseline + 3);
            QVERIFY(
                rectHolds(background_, QRect(kPanel.left(), baseline, kPanel.width(), 1), kBlack));
            // QRect::center() rounds down, so the centre of x 500-529 is 514.
            QVERIFY2(std::abs(inked.center().x() - 514) <= 4,
                     qPrintable(QString::number(inked.center().x())));
            QVERIFY(inked.right() <= 620); // all of it under the covering label
        }
        // Heavy strokes: the typical horizontal run of black is 3 pixels.
        QList<int> runs;
        // Each row is scanned to right() + 1, a white column, so a run touching the panel's right
        // edge is still closed and recorded.
        for (int y = kPanel.top(); y <= kPanel.bottom(); ++y) {
            int run = 0;
            for (int x = kPanel.left(); x <= kPanel.right() + 1; ++x) {
                if (rgbAt(background_, x, y) == kBlack) {
                    ++run;
                } else if (run > 0) {
                    runs.append(run);
                    run = 0;
                }
            }
        }
        // After sorting, the element at size / 2 is the median run, which must be 3 pixels.
        std::sort(runs.begin(), runs.end());
        QCOMPARE(runs.at(runs.size() / 2), 3);
    }
};

// A QCoreApplication without a GUI is enough, since the test only loads and reads images.
QTEST_GUILESS_MAIN(TestCalculatorPicture)
#include "tst_calculator_picture.moc"
