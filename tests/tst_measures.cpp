/*
 * Checks measures_from_side and measures_from_height, which each derive seven measures from one
 * given length, against expected texts that are the shortest round-trip form of each double, so
 * every comparison is bit-exact. Data rows cover ordinary, negative, zero, tiny and largest
 * inputs. Further tests pin the order of floating-point steps through last-bit differences, check
 * the sign of each result for a negative zero, and check that an overflowing input gives no value
 * and that its bound is the very next double.
 */
#include "calculator/measures.h"

#include <QtTest>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using tarvole::Measures;

namespace {

// The shortest text that reads back as the same double: equal texts mean
// equal bits (apart from the sign of zero, which is checked on its own).
QString exact(double v)
{
    char buf[64];
    // The buffer of 64 chars is far more than the shortest form of any double needs, so the
    // conversion's error code is not checked and r.ptr marks the end of the text.
    const auto r = std::to_chars(std::begin(buf), std::end(buf), v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QStringList texts(const Measures& m)
{
    // The order here must match the expected column order declared in workedValues_data.
    return {exact(m.side),       exact(m.area),        exact(m.height),   exact(m.edge),
            exact(m.faceHeight), exact(m.focusHeight), exact(m.focusSide)};
}

} // namespace

class TestMeasures : public QObject
{
    Q_OBJECT

private slots:
    void piIsFourArctanOne()
    {
        // Comparing texts rather than doubles makes this a bit-for-bit match with four times
        // arctan of one.
        QCOMPARE(exact(tarvole::kPi), exact(std::atan(1.0) * 4));
        QCOMPARE(exact(tarvole::kPi), QStringLiteral("3.141592653589793"));
    }

    // clang-format off
    void workedValues_data()
    {
        QTest::addColumn<bool>("fromSide");
        QTest::addColumn<double>("given");
        QTest::addColumn<QStringList>("expected"); // side, area, height, edge, face, focus h, focus side

        // Side 10 gives area 100, and focus side 6.666666666666668 rather than ...667, a last-bit
        // result that the shortest text exposes.
        QTest::newRow("side 10") << true << 10.0 << QStringList{
            "10", "100", "6.366197723675814", "9.514645209199086", "8.094965933031165",
            "2.122065907891938", "6.666666666666668"};
        QTest::newRow("side 1") << true << 1.0 << QStringList{
            "1", "1", "0.6366197723675814", "0.9514645209199086", "0.8094965933031165",
            "0.2122065907891938", "0.6666666666666666"};
        // A negative side keeps its sign in height and both focus measures, while area, edge and
        // face height match the row for side 2.
        QTest::newRow("side -2") << true << -2.0 << QStringList{
            "-2", "4", "-1.2732395447351628", "1.9029290418398173", "1.618993186606233",
            "-0.4244131815783876", "-1.3333333333333333"};
        QTest::newRow("side 100") << true << 100.0 << QStringList{
            "100", "10000", "63.66197723675813", "95.14645209199085", "80.94965933031163",
            "21.22065907891938", "66.66666666666667"};
        // From height 3 the side is 3 times pi over 2, the focus height is exactly 1 and the focus
        // side is exactly pi.
        QTest::newRow("height 3") << false << 3.0 << QStringList{
            "4.71238898038469", "22.206609902451056", "3", "4.483670923609975",
            "3.8146628259405526", "1", "3.141592653589793"};
        QTest::newRow("height 1") << false << 1.0 << QStringList{
            "1.5707963267948966", "2.4674011002723395", "1", "1.4945569745366585",
            "1.2715542753135178", "0.3333333333333333", "1.0471975511965976"};
        // A zero height must give zeros, not NaN, in all seven measures.
        QTest::newRow("height 0") << false << 0.0 << QStringList{"0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("side 2 mirrors side -2") << true << 2.0 << QStringList{
            "2", "4", "1.2732395447351628", "1.9029290418398173", "1.618993186606233",
            "0.4244131815783876", "1.3333333333333333"};
        // Squares of the side and the height vanish below the smallest double:
        // no failure, the rest keeps its precision.
        QTest::newRow("tiny side") << true << 1e-200 << QStringList{
            "1e-200", "0", "6.3661977236758134e-201", "0", "0",
            "2.1220659078919378e-201", "6.666666666666667e-201"};
        // The largest side squared is 1.7976931348623155e308, just under the largest double, so
        // one list serves both the side row and the height row that lead to this side.
        const QStringList largest{
            "1.3407807929942596e+154", "1.7976931348623155e+308", "8.535675632308307e+153",
            "1.2757053548648982e+154", "1.085357484295104e+154", "2.845225210769436e+153",
            "8.938538619961731e+153"};
        QTest::newRow("largest side") << true << 1.3407807929942596e154 << largest;
        QTest::newRow("largest height") << false << 8.535675632308307e153 << largest;
    }
    // clang-format on

    void workedValues()
    {
        QFETCH(bool, fromSide);
        QFETCH(double, given);
        QFETCH(QStringList, expected);

        const auto m =
            fromSide ? tarvole::measures_from_side(given) : tarvole::measures_from_height(given);
        // Finite input within the bounds must always give a value.
        QVERIFY(m.has_value());
        QCOMPARE(texts(*m), expected);
    }

    // The order of the operations shows in the last bit; these are the values
    // the obvious shortcuts would give instead.
    void orderOfOperations()
    {
        const auto s100 = tarvole::measures_from_side(100);
        // These inequalities only hold while the measures are computed in a different order from
        // the shortcut shown; a rearranged formula shifts the last bit and fails here.
        QVERIFY(s100->height != 100 * (2 / tarvole::kPi));

        const auto s1 = tarvole::measures_from_side(1);
        QCOMPARE(exact(s1->edge), QStringLiteral("0.9514645209199086"));
        // The edge is close to sqrt(0.5 + h*h), about 0.9515 for side 1, yet differs from it in
        // the last bit.
        QVERIFY(s1->edge != std::sqrt(0.5 + s1->height * s1->height));
        QVERIFY(s1->faceHeight != std::sqrt(s1->height * s1->height + 0.25));

        const auto s10 = tarvole::measures_from_side(10);
        QVERIFY(s10->focusHeight != s10->height * (1.0 / 3));
        QVERIFY(s10->focusSide != 10.0 * 2 / 3);
    }

    // clang-format off
    void signsOfZero_data()
    {
        QTest::addColumn<bool>("fromSide");
        QTest::newRow("side") << true;
        QTest::newRow("height") << false;
    }
    // clang-format on

    void signsOfZero()
    {
        QFETCH(bool, fromSide);
        const auto m =
            fromSide ? tarvole::measures_from_side(-0.0) : tarvole::measures_from_height(-0.0);
        QVERIFY(m.has_value());
        // Signed measures keep the sign of the given zero; the rest are +0.
        QVERIFY(std::signbit(m->side));
        QVERIFY(std::signbit(m->height));
        QVERIFY(std::signbit(m->focusHeight));
        QVERIFY(std::signbit(m->focusSide));
        QVERIFY(!std::signbit(m->area));
        QVERIFY(!std::signbit(m->edge));
        QVERIFY(!std::signbit(m->faceHeight));
    }

    // clang-format off
    void overflowFails_data()
    {
        QTest::addColumn<bool>("fromSide");
        QTest::addColumn<double>("given");
        const double big = std::numeric_limits<double>::max();
        // This is the next double above the largest accepted side; its square exceeds the largest
        // double, so no value may be returned.
        QTest::newRow("side just too large") << true << 1.3407807929942597e154;
        QTest::newRow("negative side just too large") << true << -1.3407807929942597e154;
        QTest::newRow("height just too large") << false << 8.535675632308309e153;
        QTest::newRow("negative height just too large") << false << -8.535675632308309e153;
        QTest::newRow("largest double as side") << true << big;
        // A side far beyond the bound shows the overflow is caught before any infinite value
        // reaches the result.
        QTest::newRow("largest double as height") << false << big; // height * pi overflows
        QTest::newRow("lowest double as height") << false << -big;
    }
    // clang-format on

    void overflowFails()
    {
        QFETCH(bool, fromSide);
        QFETCH(double, given);
        const auto m =
            fromSide ? tarvole::measures_from_side(given) : tarvole::measures_from_height(given);
        QVERIFY(!m.has_value());
    }

    void boundsAreAdjacentDoubles()
    {
        // Proves the overflow rows sit exactly one step above the largest accepted inputs, so the
        // bounds are tight on both sides.
        QCOMPARE(std::nextafter(1.3407807929942596e154, 2e154), 1.3407807929942597e154);
        QCOMPARE(std::nextafter(8.535675632308307e153, 9e153), 8.535675632308309e153);
    }
};

// Runs the slots under a QCoreApplication, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestMeasures)
#include "tst_measures.moc"
