// Facts of the program icon, read from the icon file the build painted and
// compiled into the program.

#include "tests/support/picture_resources.h"

#include <QtTest>

#include <QImage>
#include <QSet>

#include <algorithm>

namespace {

const QString kIcon = QStringLiteral(":/images/tarvole.ico");

constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kBlue = 0x0000FF;

} // namespace

class TestProgramIcon : public QObject
{
    Q_OBJECT

private:
    QImage icon_;

private slots:
    void initTestCase()
    {
        icon_ = QImage(kIcon);
        QVERIFY(!icon_.isNull());
    }

    // The icon file: one 32 x 32 image at 8 bits a pixel with 256 palette
    // entries and an all-clear mask, in 2,238 bytes.
    void iconFile()
    {
        const QByteArray ico = fileBytes(kIcon);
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
        QCOMPARE(u32(image, 8), 64u);
        QCOMPARE(u16(image, 12), quint16(1));
        QCOMPARE(u16(image, 14), quint16(8));
        QCOMPARE(u32(image, 16), 0u);
        QCOMPARE(u32(image, 20), 1152u);
        QCOMPARE(u32(image, 32), 256u);
        QCOMPARE(image.mid(40 + 1024 + 1024), QByteArray(128, '\0'));

        // Two palette entries used: blue and yellow.
        QSet<QRgb> used;
        for (int i = 0; i < 1024; ++i) {
            const int entry = uchar(image[40 + 1024 + i]);
            const int at = 40 + entry * 4;
            used.insert(qRgb(uchar(image[at + 2]), uchar(image[at + 1]), uchar(image[at]))
                        & 0xFFFFFF);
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
                if (c == kYellow)
                    (y < 10 ? title : solid) |= QRect(x, y, 1, 1);
            }
        QCOMPARE(title, QRect(QPoint(3, 2), QPoint(27, 7)));
        QCOMPARE(solid, QRect(QPoint(1, 12), QPoint(27, 30)));

        const QPoint apex(12, 12);
        const QPoint left(1, 30);
        const QPoint frontRight(24, 30);
        const QPoint rear(27, 27);
        const QList<QPair<QPoint, QPoint>> edges = {
            {apex, left}, {apex, frontRight}, {left, frontRight}, {apex, rear}, {rear, frontRight}};
        for (const auto& [from, to] : edges) {
            const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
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

QTEST_GUILESS_MAIN(TestProgramIcon)
#include "tst_program_icon.moc"
