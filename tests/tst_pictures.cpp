// Pixel facts of the painted pictures and the program icon, read from the
// images compiled into the program's resources.

#include <QtEndian>
#include <QtTest>

#include <QFile>
#include <QImage>
#include <QSet>

#include <algorithm>

namespace {

// The four pictures are read from Qt's resource system (the ":/" prefix), so each test sees the
// copies compiled into the program rather than files on disk.
const QString kBackground = QStringLiteral(":/images/form1_background.bmp");
const QString kExplanatory = QStringLiteral(":/images/explanatory.bmp");
const QString kStartButton = QStringLiteral(":/images/start_button.jpg");
const QString kIcon = QStringLiteral(":/images/tarvole.ico");

// Each colour is stored with a zero alpha byte so it compares directly with rgbAt, which strips
// alpha; a constant carrying 0xFF alpha would never equal any pixel read through rgbAt.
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

// The only colours colourInventory accepts anywhere in the background; every other pixel must be a
// pale shade (isPale) lying inside kPanel.
const QList<QRgb> kFlatColours = {kWhite, kBlack, kRed, kPink, kNavy, kGrey,
                                  kYellow, kPurple, kTeal, kOlive, kBlue, kGreen,
                                  kDarkGreen, kLavender, kLightCyan, kCaptionBlue, kPanelYellow};

// Caption boxes are built from two inclusive corners, so right() and bottom() are the outline's
// last pixels themselves; the first two are the left-hand boxes, which captionBoxes_data gives
// lavender fill and navy ink, the rest light cyan and caption blue.
const QList<QRect> kCaptionBoxes = {
    QRect(QPoint(10, 319), QPoint(146, 343)),  QRect(QPoint(10, 346), QPoint(146, 370)),
    QRect(QPoint(292, 317), QPoint(429, 342)), QRect(QPoint(292, 345), QPoint(428, 372)),
    QRect(QPoint(293, 375), QPoint(429, 399)), QRect(QPoint(293, 402), QPoint(429, 427)),
    QRect(QPoint(293, 429), QPoint(429, 453)),
};
// Inclusive corners as well: the panel runs to x 623, so the strip at x 621-623 checked by
// panelStrip is its own right-hand edge.
const QRect kPanel(QPoint(405, 12), QPoint(623, 125));
// Every pixel of a line colour outside the caption boxes must fall within this rectangle, checked
// in drawing().
const QRect kDrawingArea(QPoint(45, 47), QPoint(468, 360));

// Corners of the drawn solid. The apex must be the topmost line pixel, and the front corner lies
// under a caption box, where drawing() finds light cyan fill instead of red.
const QPoint kApex(235, 47);
const QPoint kLeftCorner(46, 272);
const QPoint kFrontCorner(296, 359);
const QPoint kRightCorner(466, 227);
const QPoint kBackCorner(225, 142);
const QPoint kFaceHeightFoot(388, 287);

// Alpha is masked off so a pixel from a 24-bit BMP (alpha 0xFF) equals the alpha-free constants
// above; e.g. 0xFFFF0000 becomes 0xFF0000 == kRed.
QRgb rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// The margin enlarges each box on all four sides; with margin 3 a point up to three pixels outside
// a box still counts, which keeps lines() from sampling where a line vanishes under the box
// outline.
bool underCaptionBox(QPoint p, int margin)
{
    return std::any_of(kCaptionBoxes.begin(), kCaptionBoxes.end(), [&](const QRect &box) {
        return box.adjusted(-margin, -margin, margin, margin).contains(p);
    });
}

// Looks for the colour in a (2*radius+1)-square around centre; image.valid skips positions off the
// picture, so windows at the edges need no clamping. Radius 1 gives a 3 x 3 window that tolerates
// the line's rounding.
bool windowHolds(const QImage &image, QPoint centre, int radius, QRgb colour)
{
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x)
            if (image.valid(x, y) && rgbAt(image, x, y) == colour)
                return true;
    return false;
}

// Unlike windowHolds there is no bounds check here: the inclusive rectangle must lie wholly inside
// the image.
bool rectHolds(const QImage &image, const QRect &rect, QRgb colour)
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
    // kPanelYellow (blue 0xE0) and white (blue 0xFF) both pass, as does every shade between;
    // anything with red or green below 255 fails.
    return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) >= 0xE0;
}

// The largest difference over the three channels, e.g. 0x3F3F3F against 0x404040 gives 1;
// startPicture compares it with a per-area tolerance to absorb JPEG error.
int colourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Loose thresholds for the JPEG word, where yellow is never exact: e.g. 0xE0E060 passes, 0xE0E080
// fails on blue.
bool looksYellow(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 110;
}

// An unopenable path gives an empty array, which files() rejects with its isEmpty check before
// reading any header field.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// No bounds check: the caller must ensure at + 2 <= b.size().
quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// No bounds check: the caller must ensure at + 4 <= b.size().
quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

} // namespace

// The three decoded images are loaded once in initTestCase and then only read by every slot, so
// the slots may run in any order.
class TestPictures : public QObject
{
    Q_OBJECT

private:
    // Decoded once from kBackground; most slots inspect this picture pixel by pixel.
    QImage background_;
    QImage startButton_;
    QImage icon_;

private slots:
    // Runs before any other slot; a failed QVERIFY here aborts the whole test case, so no slot
    // ever sees a null image.
    void initTestCase()
    {
        background_ = QImage(kBackground);
        startButton_ = QImage(kStartButton);
        icon_ = QImage(kIcon);
        QVERIFY(!background_.isNull());
        QVERIFY(!startButton_.isNull());
        QVERIFY(!icon_.isNull());
    }

    // Every image is in the program, at its size and in its stored form.
    void files_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("bytes"); // -1: not fixed
        QTest::addColumn<bool>("bitmap");
        QTest::newRow("calculator background") << kBackground << QSize(626, 476) << qint64(894934) << true;
        QTest::newRow("explanatory picture") << kExplanatory << QSize(599, 480) << qint64(864054) << true;
        // The JPEG's byte count is left open (-1), so only its decoded size is compared.
        QTest::newRow("start picture") << kStartButton << QSize(97, 40) << qint64(-1) << false;
        QTest::newRow("icon") << kIcon << QSize(32, 32) << qint64(2238) << false;
    }

    void files()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(qint64, bytes);
        QFETCH(bool, bitmap);
        const QByteArray data = readAll(path);
        QVERIFY(!data.isEmpty());
        if (bytes >= 0)
            QCOMPARE(qint64(data.size()), bytes);
        // QImage::fromData detects the format from the bytes themselves, so this also checks that
        // each file decodes as whatever it is.
        QCOMPARE(QImage::fromData(data).size(), size);
        // Field offsets follow the BMP layout: a 14-byte file header (magic, size, reserved, pixel
        // offset at 10) then a 40-byte info header from 14, so 54 = 14 + 40 and width, height, bit
        // count and compression sit at 18, 22, 28 and 30.
        if (bitmap) {
            QVERIFY(data.startsWith("BM"));
            QCOMPARE(u32(data, 10), 54u);          // pixels right after the headers
            QCOMPARE(u32(data, 14), 40u);          // info header
            QCOMPARE(int(u32(data, 22)), size.height()); // bottom-up
            QCOMPARE(u16(data, 28), quint16(24));  // 3 bytes a pixel
            QCOMPARE(u32(data, 30), 0u);           // uncompressed
            QCOMPARE(u32(data, 46), 0u);           // no palette
        }
    }

    // Outline, fill, and one line of 1-pixel text, centred, with its baseline
    // on the tenth row below the top outline.
    void captionBoxes_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<uint>("fill");
        QTest::addColumn<uint>("ink");
        // Row names in the order of kCaptionBoxes; the loop indexes both arrays with the same i,
        // so the two must keep the same length.
        const char *names[] = {"altezza", "lato", "altezza del fuoco", "lato all'altezza del  fuoco",
                               "spigolo", "altezza faccia laterale", "superficie della base"};
        for (int i = 0; i < kCaptionBoxes.size(); ++i) {
            // Indexes 0 and 1 are the two boxes at x 10, the left column.
            const bool left = i < 2;
            QTest::newRow(names[i]) << kCaptionBoxes[i] << uint(left ? kLavender : kLightCyan)
                                    << uint(left ? kNavy : kCaptionBlue);
        }
    }

    void captionBoxes()
    {
        QFETCH(QRect, box);
        QFETCH(uint, fill);
        QFETCH(uint, ink);
        // The whole outline, corners included, must be pure black.
        for (int x = box.left(); x <= box.right(); ++x) {
            QCOMPARE(rgbAt(background_, x, box.top()), kBlack);
            QCOMPARE(rgbAt(background_, x, box.bottom()), kBlack);
        }
        for (int y = box.top(); y <= box.bottom(); ++y) {
            QCOMPARE(rgbAt(background_, box.left(), y), kBlack);
            QCOMPARE(rgbAt(background_, box.right(), y), kBlack);
        }

        // e.g. for the first box, top 319, the baseline is row 329.
        const int baseline = box.top() + 10;
        QRect inked;
        // Interior only, outline excluded: each pixel must be exactly the fill or the ink, so any
        // anti-aliased shade in the text fails here.
        for (int y = box.top() + 1; y < box.bottom(); ++y) {
            for (int x = box.left() + 1; x < box.right(); ++x) {
                const QRgb c = rgbAt(background_, x, y);
                QVERIFY2(c == fill || c == ink, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                if (c != ink)
                    continue;
                // Grows the bounding box of all ink; the first union with the default null QRect
                // gives just that pixel.
                inked |= QRect(x, y, 1, 1);
                // Strokes are one pixel wide: no 2 x 2 block of ink.
                QVERIFY(!(rgbAt(background_, x + 1, y) == ink && rgbAt(background_, x, y + 1) == ink
                          && rgbAt(background_, x + 1, y + 1) == ink));
            }
        }
        // With the baseline ten rows below the top, the tallest ink starts at row top + 4.
        QCOMPARE(inked.top(), baseline - 6);  // ascenders 7 pixels high
        QVERIFY(inked.bottom() <= baseline + 2); // descenders 2 pixels
        QVERIFY(rectHolds(background_, QRect(box.left(), baseline, box.width(), 1), ink));
        // Centring within one pixel, e.g. box x 10-146 with ink x 20-135 gives margins 10 and 11,
        // which passes; 10 and 12 would fail.
        const int leftMargin = inked.left() - box.left();
        const int rightMargin = box.right() - inked.right();
        QVERIFY2(std::abs(leftMargin - rightMargin) <= 1,
                 qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
    }

    // Each line runs between its points in its colour, except where it
    // passes under a caption box.
    void lines_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<double>("minShare"); // of the samples holding the colour
        QTest::addColumn<double>("maxShare");
        // Solid lines must hold the colour at every sample; only the two pink back edges are
        // broken, with 45% to 75% of samples holding pink.
        QTest::newRow("left lateral edge") << kApex << kLeftCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("front lateral edge") << kApex << kFrontCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("right lateral edge") << kApex << kRightCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("left front base edge") << kLeftCorner << kFrontCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("right front base edge") << kRightCorner << kFrontCorner << uint(kRed) << 1.0 << 1.0;
        QTest::newRow("face height") << kApex << kFaceHeightFoot << uint(kTeal) << 1.0 << 1.0;
        QTest::newRow("left back base edge") << kLeftCorner << kBackCorner << uint(kPink) << 0.45 << 0.75;
        QTest::newRow("right back base edge") << kBackCorner << kRightCorner << uint(kPink) << 0.45 << 0.75;
    }

    void lines()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(uint, colour);
        QFETCH(double, minShare);
        QFETCH(double, maxShare);
        // Steps along the longer axis, so each step moves at most one pixel; e.g. apex (235, 47)
        // to left corner (46, 272) gives max(189, 225) = 225 steps, of which i 6-219 are sampled.
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        int samples = 0;
        int holding = 0;
        // The ends, where lines meet, are left out.
        for (int i = 6; i <= steps - 6; ++i) {
            // Linear interpolation rounded to the nearest pixel; the 3 x 3 window in windowHolds
            // absorbs the remaining difference from the drawn line.
            const QPoint p(int(std::lround(from.x() + (to.x() - from.x()) * double(i) / steps)),
                           int(std::lround(from.y() + (to.y() - from.y()) * double(i) / steps)));
            // Samples under or beside a caption box are neither counted nor checked.
            if (underCaptionBox(p, 3))
                continue;
            ++samples;
            // For a solid line the first missing sample fails at once with its position; for a
            // dashed line misses only lower the share.
            if (windowHolds(background_, p, 1, colour))
                ++holding;
            else if (minShare == 1.0)
                QFAIL(qPrintable(QStringLiteral("no line at (%1, %2)").arg(p.x()).arg(p.y())));
        }
        // Guards against a line hidden almost entirely under boxes passing on too few samples.
        QVERIFY(samples > 50);
        QVERIFY(holding >= minShare * samples);
        QVERIFY(holding <= maxShare * samples);
        // Solid lines reach their end points (the front corner is hidden).
        if (minShare == 1.0) {
            // A wider window (radius 2) at the ends, where several lines meet.
            QVERIFY(windowHolds(background_, from, 2, colour));
            // The front corner lies under a caption box, so that end is skipped.
            if (!underCaptionBox(to, 0))
                QVERIFY(windowHolds(background_, to, 2, colour));
        }
    }

    void drawing()
    {
        // The apex is the topmost point; all of the drawing stays within its
        // bounds, and the caption boxes hide the front corner.
        QCOMPARE(rgbAt(background_, kApex.x(), kApex.y()), kRed);
        // The front corner shows the box's light cyan fill, not red, which confirms the box covers
        // it.
        QCOMPARE(rgbAt(background_, kFrontCorner.x(), kFrontCorner.y()), kLightCyan);
        // Line colours only; fills, outlines and text colours are left out so that boxes and panel
        // are not counted.
        const QList<QRgb> lineColours = {kRed, kPink, kNavy, kGrey, kYellow, kPurple,
                                         kTeal, kOlive, kBlue, kGreen, kDarkGreen};
        // Starts below the image, so if no line pixel were found the compare with kApex.y() fails.
        int topmost = background_.height();
        int specks = 0;
        for (int y = 0; y < background_.height(); ++y) {
            for (int x = 0; x < background_.width(); ++x) {
                const QRgb c = rgbAt(background_, x, y);
                if (!lineColours.contains(c) || underCaptionBox({x, y}, 0))
                    continue;
                QVERIFY2(kDrawingArea.contains(x, y), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                topmost = std::min(topmost, y);
                // Olive, blue, green and dark green pixels are counted as specks, which must
                // number 35 to 65.
                if (c == kOlive || c == kBlue || c == kGreen || c == kDarkGreen)
                    ++specks;
            }
        }
        QCOMPARE(topmost, kApex.y());
        QVERIFY2(specks >= 35 && specks <= 65, qPrintable(QString::number(specks)));

        // The red texture: on every other row no two red pixels touch.
        bool rowsClear[2] = {true, true};
        // rowsClear is indexed by row parity; a pair of touching red pixels clears the flag for
        // that parity, and exactly one parity must keep it.
        for (int y = 0; y < background_.height(); ++y)
            for (int x = 0; x + 1 < background_.width(); ++x)
                if (rgbAt(background_, x, y) == kRed && rgbAt(background_, x + 1, y) == kRed)
                    rowsClear[y % 2] = false;
        QVERIFY(rowsClear[0] != rowsClear[1]);

        // Where the lines show between the boxes and the input boxes.
        QVERIFY(rectHolds(background_, QRect(QPoint(315, 343), QPoint(320, 344)), kRed));
        QVERIFY(rectHolds(background_, QRect(QPoint(286, 343), QPoint(291, 344)), kRed)
                || rectHolds(background_, QRect(QPoint(292, 343), QPoint(296, 344)), kRed));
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
        // The axis's first and last rows are fixed; everything in between is checked as
        // alternating runs and breaks.
        QCOMPARE(rgbAt(background_, 235, 57), kPurple);
        QCOMPARE(rgbAt(background_, 235, 248), kPurple);
        int run = 0;
        int gap = 0;
        QSet<int> parities;
        // Runs one row past 248 with purple forced false, so the last run is closed and checked
        // against the 15-row limit.
        for (int y = 57; y <= 249; ++y) {
            const bool purple = y <= 248 && rgbAt(background_, 235, y) == kPurple;
            if (purple) {
                if (gap > 0)
                    QVERIFY2(gap <= 6, qPrintable(QStringLiteral("break of %1 rows before row %2").arg(gap).arg(y)));
                gap = 0;
                ++run;
            } else {
                if (run > 0)
                    QVERIFY2(run <= 15, qPrintable(QStringLiteral("run of %1 rows before row %2").arg(run).arg(y)));
                run = 0;
                ++gap;
            }
            // A purple pixel at x 236 must sit beside purple at x 235, and all such rows must
            // share one parity.
            if (y <= 248 && rgbAt(background_, 236, y) == kPurple) {
                QVERIFY(purple);
                parities.insert(y % 2);
            }
        }
        QCOMPARE(parities.size(), 1);
        // No purple may appear anywhere but the two axis columns between rows 57 and 248.
        for (int y = 0; y < background_.height(); ++y)
            for (int x = 0; x < background_.width(); ++x)
                if (rgbAt(background_, x, y) == kPurple)
                    QVERIFY((x == 235 || x == 236) && y >= 57 && y <= 248);
    }

    // Seventeen flat colours, and pale shades only at the panel's edges.
    void colourInventory()
    {
        // Collects the distinct pale shades; there must be at least one and at most 28.
        QSet<QRgb> pale;
        for (int y = 0; y < background_.height(); ++y) {
            for (int x = 0; x < background_.width(); ++x) {
                const QRgb c = rgbAt(background_, x, y);
                if (kFlatColours.contains(c))
                    continue;
                QVERIFY2(isPale(c) && kPanel.contains(x, y),
                         qPrintable(QStringLiteral("#%1 at (%2, %3)").arg(c, 6, 16, QLatin1Char('0')).arg(x).arg(y)));
                pale.insert(c);
            }
        }
        QVERIFY(!pale.isEmpty());
        QVERIFY(pale.size() <= 28);
    }

    // The pale-yellow panel with its notches, and the strip at x 621-623
    // that stays visible beside the label covering the panel.
    void panel()
    {
        // Rows top+2 to bottom-2 and only up to x 620: the outer rows hold the notches and x
        // 621-623 is the strip panelStrip checks.
        for (int y = kPanel.top() + 2; y <= kPanel.bottom() - 2; ++y)
            for (int x = kPanel.left(); x <= 620; ++x) {
                const QRgb c = rgbAt(background_, x, y);
                QVERIFY(c == kPanelYellow || c == kBlack);
            }
        for (int x = kPanel.left(); x <= 496; ++x) {
            QCOMPARE(rgbAt(background_, x, kPanel.top()), kPanelYellow);
            QCOMPARE(rgbAt(background_, x, kPanel.bottom()), kPanelYellow);
        }
        // At x 497-508 the top and bottom rows are nearly white (blue at least 0xF0) rather than
        // panel yellow.
        for (int x = 497; x <= 508; ++x) { // the notches: nearly white
            QVERIFY(isPale(rgbAt(background_, x, kPanel.top())) && qBlue(rgbAt(background_, x, kPanel.top())) >= 0xF0);
            QVERIFY(isPale(rgbAt(background_, x, kPanel.bottom())) && qBlue(rgbAt(background_, x, kPanel.bottom())) >= 0xF0);
        }
        // A one-pixel white frame surrounds the panel on all four sides.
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
    void panelStrip_data()
    {
        // Rows 62-65 and 80-82 are in no row range and go unchecked.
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

    void panelStrip()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(int, columns);
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int k = 0; k < 3; ++k) {
                const QRgb c = rgbAt(background_, 621 + k, y);
                // Pale yellow has blue up to 0xE8 and nearly white from 0xF0; a shade between 0xE9
                // and 0xEF matches neither and fails whichever is expected.
                const bool yellow = isPale(c) && qBlue(c) <= 0xE8;
                const bool nearlyWhite = isPale(c) && qBlue(c) >= 0xF0;
                // e.g. columns 2: x 621 and 622 must be pale yellow, x 623 nearly white; -1
                // demands pure white in all three.
                const bool expected = columns < 0 ? c == kWhite : (k < columns ? yellow : nearlyWhite);
                QVERIFY2(expected,
                         qPrintable(QStringLiteral("#%1 at (%2, %3)").arg(c, 6, 16, QLatin1Char('0')).arg(621 + k).arg(y)));
            }
        }
    }

    // Five lines of heavy black text, centred on x 514, baselines 26-106;
    // tallest letters 9 rows above the baseline, descenders 3 below.
    void panelText()
    {
        // Baselines 20 rows apart, each line searched in a 15-row window from baseline - 10 to
        // baseline + 4.
        const int baselines[] = {26, 46, 66, 86, 106};
        for (int baseline : baselines) {
            QRect inked;
            for (int y = baseline - 10; y <= baseline + 4; ++y)
                for (int x = kPanel.left(); x <= kPanel.right(); ++x)
                    if (rgbAt(background_, x, y) == kBlack)
                        inked |= QRect(x, y, 1, 1);
            QCOMPARE(inked.top(), baseline - 9);
            // A line ends on its baseline, or three rows below it when it has descenders.
            QVERIFY(inked.bottom() == baseline || inked.bottom() == baseline + 3);
            QVERIFY(rectHolds(background_, QRect(kPanel.left(), baseline, kPanel.width(), 1), kBlack));
            QVERIFY2(std::abs(inked.center().x() - 514) <= 4, qPrintable(QString::number(inked.center().x())));
            QVERIFY(inked.right() <= 620); // all of it under the covering label
        }
        // Heavy strokes: the typical horizontal run of black is 3 pixels.
        QList<int> runs;
        // The scan runs one pixel past the panel (x 624, still inside the picture) so a run
        // touching the panel's right edge is closed and recorded.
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
        // After sorting, the middle entry is the median run length, which must be 3.
        std::sort(runs.begin(), runs.end());
        QCOMPARE(runs.at(runs.size() / 2), 3);
    }

    // The start picture: rim, dark line, bevel, face, and the yellow word.
    void startPicture_data()
    {
        // Each area must lie within the tolerance (colourDistance) of its colour at every pixel,
        // since JPEG never reproduces colours exactly.
        QTest::addColumn<QRect>("area");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("rim left") << QRect(0, 0, 1, 40) << uint(kBlack) << 24;
        QTest::newRow("rim top") << QRect(0, 0, 97, 1) << uint(kBlack) << 24;
        QTest::newRow("rim right") << QRect(QPoint(93, 0), QPoint(96, 39)) << uint(kBlack) << 24;
        QTest::newRow("rim bottom") << QRect(QPoint(0, 38), QPoint(96, 39)) << uint(kBlack) << 24;
        QTest::newRow("dark line top") << QRect(QPoint(6, 1), QPoint(88, 1)) << 0x3F3F3Fu << 24;
        QTest::newRow("dark line left") << QRect(QPoint(1, 6), QPoint(1, 34)) << 0x3F3F3Fu << 24;
        // The colour planes are stored at half resolution, so thin colour
        // details drift further than grey ones.
        QTest::newRow("bevel top, left part") << QRect(QPoint(6, 2), QPoint(28, 3)) << 0xFAF8D8u << 40;
        QTest::newRow("bevel top, right end") << QRect(QPoint(86, 2), QPoint(89, 3)) << 0xE0E0DEu << 24;
        QTest::newRow("bevel left") << QRect(QPoint(2, 6), QPoint(3, 34)) << 0xFAF8D8u << 40;
        QTest::newRow("face, olive at the left") << QRect(QPoint(4, 28), QPoint(7, 31)) << 0xB0AF00u << 40;
        QTest::newRow("face, black at the right") << QRect(QPoint(88, 6), QPoint(91, 32)) << uint(kBlack) << 24;
        QTest::newRow("face, black along the bottom") << QRect(QPoint(4, 37), QPoint(91, 37)) << uint(kBlack) << 24;
        // The letters use the widest tolerance, 72, as they are thin yellow strokes in stored
        // colour planes of half resolution.
        QTest::newRow("I") << QRect(QPoint(16, 12), QPoint(17, 25)) << uint(kYellow) << 72;
        QTest::newRow("N, left stem") << QRect(QPoint(24, 12), QPoint(25, 25)) << uint(kYellow) << 72;
        QTest::newRow("second I") << QRect(QPoint(40, 12), QPoint(41, 25)) << uint(kYellow) << 72;
        QTest::newRow("Z, top bar") << QRect(QPoint(48, 12), QPoint(55, 13)) << uint(kYellow) << 72;
        QTest::newRow("third I") << QRect(QPoint(62, 12), QPoint(63, 25)) << uint(kYellow) << 72;
        QTest::newRow("A, bar") << QRect(QPoint(72, 22), QPoint(77, 23)) << uint(kYellow) << 72;
    }

    // The first pixel outside the tolerance fails with its colour and position.
    void startPicture()
    {
        QFETCH(QRect, area);
        QFETCH(uint, colour);
        QFETCH(int, tolerance);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = rgbAt(startButton_, x, y);
                QVERIFY2(colourDistance(c, colour) <= tolerance,
                         qPrintable(QStringLiteral("#%1 at (%2, %3)").arg(c, 6, 16, QLatin1Char('0')).arg(x).arg(y)));
            }
    }

    void startPictureWord()
    {
        // Bounding box of every yellowish pixel; it must be exactly the word's box, so a stray
        // yellow pixel anywhere changes it.
        QRect yellow;
        for (int y = 0; y < startButton_.height(); ++y)
            for (int x = 0; x < startButton_.width(); ++x)
                if (looksYellow(rgbAt(startButton_, x, y)))
                    yellow |= QRect(x, y, 1, 1);
        QCOMPARE(yellow, QRect(QPoint(16, 11), QPoint(81, 27)));
        // A shadow right of and below the strokes, a half-shade left of them.
        QVERIFY(colourDistance(rgbAt(startButton_, 19, 18), kBlack) <= 40);
        QVERIFY(colourDistance(rgbAt(startButton_, 17, 28), kBlack) <= 40);
        QVERIFY(std::abs(qGray(rgbAt(startButton_, 15, 18)) - qGray(0xA3A341)) <= 16);
    }

    // Baseline JPEG, every quantisation step 1, colour planes at half
    // resolution in both directions.
    void startPictureEncoding()
    {
        // Walks the JPEG segments after the start marker: each is 0xFF, a marker byte and a
        // big-endian length counting its own two bytes, so the next starts at at + 2 + length. It
        // stops at start of scan, where entropy-coded data without lengths follows.
        const QByteArray data = readAll(kStartButton);
        QVERIFY(data.startsWith("\xFF\xD8"));
        bool baseline = false;
        int tables = 0;
        int at = 2;
        // Needs four bytes for marker and length before reading a segment.
        while (at + 4 <= data.size()) {
            QCOMPARE(uchar(data[at]), uchar(0xFF));
            const uchar marker = uchar(data[at + 1]);
            const int length = qFromBigEndian<quint16>(data.constData() + at + 2);
            // The body excludes the length field; mid clamps at the end of the data if the length
            // overruns it.
            const QByteArray body = data.mid(at + 4, length - 2);
            QVERIFY(marker != 0xC2 && marker != 0xC1); // not progressive, not extended
            // Start-of-frame body: precision byte, height at 1, width at 3, component count at 5,
            // then three bytes per component (id, sampling, table), so the sampling bytes are at
            // 7, 10 and 13. Y at 2 x 2 against 1 x 1 chroma puts the colour planes at half
            // resolution.
            if (marker == 0xC0) {
                baseline = true;
                QCOMPARE(qFromBigEndian<quint16>(body.constData() + 1), quint16(40));
                QCOMPARE(qFromBigEndian<quint16>(body.constData() + 3), quint16(97));
                QCOMPARE(int(body[5]), 3);
                QCOMPARE(uchar(body[7]), uchar(0x22)); // Y: 2 x 2
                QCOMPARE(uchar(body[10]), uchar(0x11)); // Cb
                QCOMPARE(uchar(body[13]), uchar(0x11)); // Cr
            } else if (marker == 0xDB) {
                // One quantisation segment may hold several 65-byte tables (a precision and id
                // byte, then 64 entries); tables are counted across all segments and must total
                // two.
                for (int t = 0; t + 65 <= body.size(); t += 65) {
                    QCOMPARE(uchar(body[t]) >> 4, 0); // 8-bit steps
                    for (int k = 1; k <= 64; ++k)
                        QCOMPARE(int(uchar(body[t + k])), 1);
                    ++tables;
                }
            } else if (marker == 0xDA) {
                break;
            }
            at += 2 + length;
        }
        QVERIFY(baseline);
        QCOMPARE(tables, 2);
    }

    // The icon file: one 32 x 32 image at 8 bits a pixel with 256 palette
    // entries and an all-clear mask, in 2,238 bytes.
    void iconFile()
    {
        // Icon layout: a 6-byte header (reserved, type 1, one image) and a 16-byte directory entry
        // whose image offset must be 22; the 2216-byte image is 40 header + 1024 palette + 32 x 32
        // one-byte pixels + 128 mask bytes (32 rows of 4).
        const QByteArray ico = readAll(kIcon);
        QCOMPARE(ico.size(), 2238);
        QCOMPARE(u16(ico, 0), quint16(0));
        QCOMPARE(u16(ico, 2), quint16(1));
        QCOMPARE(u16(ico, 4), quint16(1));
        QCOMPARE(uchar(ico[6]), uchar(32));
        QCOMPARE(uchar(ico[7]), uchar(32));
        QCOMPARE(uchar(ico[8]), uchar(0));
        QCOMPARE(u16(ico, 10), quint16(1));
        QCOMPARE(u16(ico, 12), quint16(8));
        QCOMPARE(u32(ico, 14), 2216u);
        QCOMPARE(u32(ico, 18), 22u);
        const QByteArray image = ico.mid(22);
        QCOMPARE(u32(image, 0), 40u);
        QCOMPARE(u32(image, 4), 32u);
        // Height 64 is double the 32 rows: the pixel rows plus the mask rows.
        QCOMPARE(u32(image, 8), 64u);
        QCOMPARE(u16(image, 12), quint16(1));
        QCOMPARE(u16(image, 14), quint16(8));
        QCOMPARE(u32(image, 16), 0u);
        QCOMPARE(u32(image, 20), 1152u);
        QCOMPARE(u32(image, 32), 256u);
        // The whole mask is zero bytes, which marks every pixel opaque.
        QCOMPARE(image.mid(40 + 1024 + 1024), QByteArray(128, '\0'));

        // Two palette entries used: blue and yellow.
        QSet<QRgb> used;
        // Each pixel byte indexes a 4-byte palette entry stored blue, green, red, so the bytes are
        // reordered into qRgb.
        for (int i = 0; i < 1024; ++i) {
            const int entry = uchar(image[40 + 1024 + i]);
            const int at = 40 + entry * 4;
            used.insert(qRgb(uchar(image[at + 2]), uchar(image[at + 1]), uchar(image[at])) & 0xFFFFFF);
        }
        QCOMPARE(used, QSet<QRgb>({kBlue, kYellow}));
    }

    // The title in rows 2-7, columns 3-27, and the outline of the solid.
    void iconPicture()
    {
        QCOMPARE(icon_.size(), QSize(32, 32));
        QRect title;
        QRect solid;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb c = rgbAt(icon_, x, y);
                QVERIFY(c == kBlue || c == kYellow);
                // Yellow above row 10 belongs to the title, the rest to the solid's outline.
                if (c == kYellow)
                    (y < 10 ? title : solid) |= QRect(x, y, 1, 1);
            }
        QCOMPARE(title, QRect(QPoint(3, 2), QPoint(27, 7)));
        QCOMPARE(solid, QRect(QPoint(1, 12), QPoint(27, 30)));

        // Corners of the solid in the icon; edges are walked like the background's lines, without
        // skipping the ends.
        const QPoint apex(12, 12);
        const QPoint left(1, 30);
        const QPoint frontRight(24, 30);
        const QPoint rear(27, 27);
        const QList<QPair<QPoint, QPoint>> edges = {
            {apex, left}, {apex, frontRight}, {left, frontRight}, {apex, rear}, {rear, frontRight}};
        for (const auto &[from, to] : edges) {
            const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
            // At each step the pixel at the floors of both coordinates or at their ceilings must
            // be yellow; at whole-number points both name the same pixel.
            for (int i = 0; i <= steps; ++i) {
                // One of the two pixels nearest to the true line is set.
                const double x = from.x() + (to.x() - from.x()) * double(i) / steps;
                const double y = from.y() + (to.y() - from.y()) * double(i) / steps;
                const bool set = rgbAt(icon_, int(std::floor(x)), int(std::floor(y))) == kYellow
                                 || rgbAt(icon_, int(std::ceil(x)), int(std::ceil(y))) == kYellow;
                QVERIFY2(set, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        // Inside the front face: blue.
        QCOMPARE(rgbAt(icon_, 12, 25), kBlue);
    }
};

// Creates a QCoreApplication rather than a QApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
