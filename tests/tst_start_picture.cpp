// Pixel facts of the start picture, the raised button bearing "INIZIA",
// read from the image the build painted.

#include "tests/support/picture_resources.h"

#include <QtEndian>
#include <QtTest>

#include <QImage>

#include <algorithm>

namespace {

const QString kStartButton = paintedOriginal("start_button.jpg");

// The colour constants carry no alpha byte, and every comparison reads only qRed, qGreen and
// qBlue, so alpha plays no part.
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kYellow = 0xFFFF00;

// Takes the largest per-channel difference rather than a sum, so each tolerance bounds every
// channel separately. For example, 0x3F3F3F against 0x474040 gives max(8, 1, 1) = 8.
int colourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// A pixel counts as yellow when red and green are both above 200 and blue is below 110.
bool looksYellow(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 110;
}
} // namespace

class TestStartPicture : public QObject
{
    Q_OBJECT

private:
    QImage startButton_;

private slots:
    void initTestCase()
    {
        // Loaded once before the first test slot, then read by the pixel slots that follow.
        startButton_ = QImage(kStartButton);
        QVERIFY(!startButton_.isNull());
    }

    // A JPEG of 97 x 40 pixels.
    void storedForm() { QCOMPARE(QImage::fromData(fileBytes(kStartButton)).size(), QSize(97, 40)); }

    // The start picture: rim, dark line, bevel, face, and the yellow word.
    // clang-format off
    void startPicture_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<int>("tolerance");
        // Rows built from a position and a size, such as QRect(0, 0, 1, 40), cover exactly that
        // one column. Rows built from two QPoints include both corners, so (93, 0) to (96, 39) is
        // four columns wide.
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
        QTest::newRow("I") << QRect(QPoint(16, 12), QPoint(17, 25)) << uint(kYellow) << 72;
        QTest::newRow("N, left stem") << QRect(QPoint(24, 12), QPoint(25, 25)) << uint(kYellow) << 72;
        QTest::newRow("second I") << QRect(QPoint(40, 12), QPoint(41, 25)) << uint(kYellow) << 72;
        QTest::newRow("Z, top bar") << QRect(QPoint(48, 12), QPoint(55, 13)) << uint(kYellow) << 72;
        QTest::newRow("third I") << QRect(QPoint(62, 12), QPoint(63, 25)) << uint(kYellow) << 72;
        QTest::newRow("A, bar") << QRect(QPoint(72, 22), QPoint(77, 23)) << uint(kYellow) << 72;
    }
    // clang-format on

    void startPicture()
    {
        QFETCH(QRect, area);
        QFETCH(uint, colour);
        QFETCH(int, tolerance);
        // Both bounds are inclusive, matching QRect::right() and bottom(), so a rect of width 1
        // visits one column.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = rgbAt(startButton_, x, y);
                // On failure the message names the offending pixel and its colour as at least six
                // hex digits.
                QVERIFY2(colourDistance(c, colour) <= tolerance,
                         qPrintable(QStringLiteral("#%1 at (%2, %3)")
                                        .arg(c, 6, 16, QLatin1Char('0'))
                                        .arg(x)
                                        .arg(y)));
            }
    }

    void startPictureWord()
    {
        // Starts as a null rect. Uniting a null rect with a pixel gives that pixel, so the first
        // yellow pixel seeds the bounds and later ones only widen them.
        QRect yellow;
        for (int y = 0; y < startButton_.height(); ++y)
            for (int x = 0; x < startButton_.width(); ++x)
                if (looksYellow(rgbAt(startButton_, x, y)))
                    yellow |= QRect(x, y, 1, 1);
        // The inclusive box from (16, 11) to (81, 27) is the word's whole extent. If no pixel
        // passed looksYellow, the rect would stay null and this comparison would fail.
        QCOMPARE(yellow, QRect(QPoint(16, 11), QPoint(81, 27)));
        // A shadow right of and below the strokes, a half-shade left of them.
        QVERIFY(colourDistance(rgbAt(startButton_, 19, 18), kBlack) <= 40);
        QVERIFY(colourDistance(rgbAt(startButton_, 17, 28), kBlack) <= 40);
        // qGray weights the channels, so this checks only brightness, within 16, just left of the
        // first I's stem at x 16.
        QVERIFY(std::abs(qGray(rgbAt(startButton_, 15, 18)) - qGray(0xA3A341)) <= 16);
    }

    // Baseline JPEG, every quantisation step 1, colour planes at half
    // resolution in both directions.
    void startPictureEncoding()
    {
        const QByteArray data = fileBytes(kStartButton);
        QVERIFY(data.startsWith("\xFF\xD8"));
        bool baseline = false;
        int tables = 0;
        // Segments begin right after the two-byte start-of-image marker, and each needs four bytes
        // for its marker and length.
        int at = 2;
        while (at + 4 <= data.size()) {
            QCOMPARE(uchar(data[at]), uchar(0xFF));
            const uchar marker = uchar(data[at + 1]);
            // The big-endian length counts its own two bytes but not the marker, hence a body of
            // length - 2 bytes. For example, a segment at 2 with length 67 puts the next one at
            // 71.
            const int length = qFromBigEndian<quint16>(data.constData() + at + 2);
            const QByteArray body = data.mid(at + 4, length - 2);
            QVERIFY(marker != 0xC2 && marker != 0xC1); // not progressive, not extended
            if (marker == 0xC0) {
                baseline = true;
                // In the baseline frame header the precision byte comes first, then height before
                // width: 40 rows, then 97 columns.
                QCOMPARE(qFromBigEndian<quint16>(body.constData() + 1), quint16(40));
                QCOMPARE(qFromBigEndian<quint16>(body.constData() + 3), quint16(97));
                QCOMPARE(int(body[5]), 3);
                QCOMPARE(uchar(body[7]), uchar(0x22));  // Y: 2 x 2
                QCOMPARE(uchar(body[10]), uchar(0x11)); // Cb
                QCOMPARE(uchar(body[13]), uchar(0x11)); // Cr
            } else if (marker == 0xDB) {
                // One segment may hold several tables. With 8-bit steps each table is one
                // precision/id byte plus 64 steps, 65 bytes in all.
                for (int t = 0; t + 65 <= body.size(); t += 65) {
                    QCOMPARE(uchar(body[t]) >> 4, 0); // 8-bit steps
                    for (int k = 1; k <= 64; ++k)
                        QCOMPARE(int(uchar(body[t + k])), 1);
                    ++tables;
                }
            } else if (marker == 0xDA) {
                // Compressed scan data follows the start-of-scan segment, so the walk stops there.
                break;
            }
            at += 2 + length;
        }
        QVERIFY(baseline);
        // Tables are counted across all quantisation segments before the scan.
        QCOMPARE(tables, 2);
    }
};

QTEST_GUILESS_MAIN(TestStartPicture)
#include "tst_start_picture.moc"
