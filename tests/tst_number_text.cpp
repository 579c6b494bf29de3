/*
 * Tests read_number and write_number through data rows. Reading takes a leading prefix of the
 * text: blanks and tabs, a sign, digits with at most one point and an optional exponent, stopping
 * at the first other character. Text with no number reads as zero, overflow gives no value and
 * underflow gives zero. Writing gives 15 significant digits with trailing zeros dropped, switches
 * to an E form with a signed exponent of at least two digits outside the plain range, and puts in
 * the separator it is handed. Timed rows feed megabyte inputs, and a round trip checks that
 * written texts read back.
 */
#include "calculator/measures.h"
#include "calculator/number_text.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using tarvole::read_number;
using tarvole::write_number;

Q_DECLARE_METATYPE(std::string)

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    // clang-format off
    void reading_data()
    {
        // Texts are bytes, passed on as a string_view of their exact size.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("expected");

        // Text with no digits is not a failure: it reads as zero, so only overflow yields no
        // value.
        QTest::newRow("empty") << QByteArray("") << 0.0;
        QTest::newRow("lone minus") << QByteArray("-") << 0.0;
        QTest::newRow("lone plus") << QByteArray("+") << 0.0;
        QTest::newRow("lone full stop") << QByteArray(".") << 0.0;
        QTest::newRow("sign and stop") << QByteArray("-.") << 0.0;
        QTest::newRow("integer") << QByteArray("10") << 10.0;
        QTest::newRow("fraction") << QByteArray("10.50") << 10.5;
        QTest::newRow("leading zeros") << QByteArray("007") << 7.0;
        QTest::newRow("negative") << QByteArray("-2.5") << -2.5;
        // A comma is not a separator when reading, so 1,5 stops at the comma and gives 1.
        QTest::newRow("comma ends the number") << QByteArray("1,5") << 1.0;
        QTest::newRow("leading comma") << QByteArray(",5") << 0.0;
        QTest::newRow("letters after digits") << QByteArray("12abc") << 12.0;
        QTest::newRow("letters") << QByteArray("abc") << 0.0;
        QTest::newRow("plus and point first") << QByteArray("+.5") << 0.5;
        QTest::newRow("point last") << QByteArray("5.") << 5.0;
        QTest::newRow("second point ends it") << QByteArray("1.2.3") << 1.2;
        QTest::newRow("blank before") << QByteArray(" 7") << 7.0;
        QTest::newRow("tab before a sign") << QByteArray("\t-2") << -2.0;
        QTest::newRow("blanks and tabs before") << QByteArray(" \t \t1.5E+3x") << 1500.0;
        QTest::newRow("blank ends it") << QByteArray("1 2") << 1.0;
        // Blanks are skipped only before the sign, so a blank after it leaves no digits and gives
        // zero.
        QTest::newRow("blank after the sign") << QByteArray("- 5") << 0.0;
        QTest::newRow("blanks only") << QByteArray("   ") << 0.0;
        QTest::newRow("blanks and tabs only") << QByteArray(" \t\t ") << 0.0;
        QTest::newRow("blank then comma") << QByteArray(" ,5") << 0.0;
        QTest::newRow("blank, number, comma") << QByteArray(" 3,5") << 3.0;
        // Only spaces and tabs count as leading blanks; a line break stops reading at once.
        QTest::newRow("line break is no blank") << QByteArray("\n5") << 0.0;
        // Hex prefixes and the words inf and nan are not recognised; only the leading 0 of 0x10 is
        // digits, and it reads as zero.
        QTest::newRow("no hex prefix") << QByteArray("0x10") << 0.0;
        QTest::newRow("no infinity word") << QByteArray("inf") << 0.0;
        QTest::newRow("no nan word") << QByteArray("nan") << 0.0;
        QTest::newRow("exponent") << QByteArray("1.5E+20") << 1.5e20;
        QTest::newRow("small exponent") << QByteArray("1E-05") << 1e-5;
        QTest::newRow("lower-case exponent") << QByteArray("2e3") << 2000.0;
        // An E with no exponent digits is left out of the number, so the value read is the
        // mantissa alone.
        QTest::newRow("exponent without digits") << QByteArray("2e") << 2.0;
        QTest::newRow("exponent sign without digits") << QByteArray("2e+") << 2.0;
        QTest::newRow("exponent after comma") << QByteArray("2,5e3") << 2.0;
        QTest::newRow("no mantissa") << QByteArray("e5") << 0.0;
        QTest::newRow("correctly rounded") << QByteArray("0.1") << 0.1;
        // The largest double must read back exactly, not overflow.
        QTest::newRow("largest double") << QByteArray("1.7976931348623157e308")
                                        << std::numeric_limits<double>::max();
        // Underflow rounds to zero rather than failing, however deep the exponent.
        QTest::newRow("underflow to zero") << QByteArray("1e-400") << 0.0;
        QTest::newRow("deep underflow") << QByteArray("1e-99999999999999999999") << 0.0;
        QTest::newRow("subnormal") << QByteArray("5e-324")
                                   << std::numeric_limits<double>::denorm_min();
        // A zero mantissa stays zero even with an exponent that would otherwise overflow.
        QTest::newRow("huge zero") << QByteArray("0e999999") << 0.0;
        // The 15-digit text write_number gives for the largest side must read without failing.
        QTest::newRow("the program's own output") << QByteArray("1.34078079299426E+154")
                                                  << 1.34078079299426e154;
    }
    // clang-format on

    void reading()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, expected);
        const auto v = read_number(std::string_view(text.constData(), std::size_t(text.size())));
        QVERIFY(v.has_value());
        QCOMPARE(*v, expected);
    }

    void readingNegativeZero()
    {
        // A negative sign survives on zero, both when written as -0 and when a negative value
        // underflows.
        QVERIFY(std::signbit(*read_number("-0")));
        QVERIFY(std::signbit(*read_number("-1e-400")));
    }

    // clang-format off
    void readingOverflow_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("positive") << QByteArray("1e309");
        QTest::newRow("negative") << QByteArray("-1e309");
        // This rounds past the largest double, so it must count as overflow, not be clamped.
        QTest::newRow("just past the largest") << QByteArray("1.7976931348623159e308");
        QTest::newRow("fraction with big exponent") << QByteArray("0.5e309");
        // Four hundred nines with no point is about 1e400, overflow from the digits alone.
        QTest::newRow("long digits") << QByteArray(400, '9');
        // An exponent too long for any integer type must still be seen as overflow.
        QTest::newRow("endless exponent") << QByteArray("1e99999999999999999999999");
    }
    // clang-format on

    void readingOverflow()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!read_number(std::string_view(text.constData(), std::size_t(text.size()))));
    }

    // A megabyte pasted into a box must read quickly, whatever it holds.
    // clang-format off
    void readingHugeTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<double>("expected");
        // One megabyte is 1 << 20, that is 1048576 bytes.
        constexpr int kMegabyte = 1 << 20;
        QTest::newRow("a megabyte of digits") << QByteArray(kMegabyte, '7') << true << 0.0;
        QTest::newRow("a megabyte of zeros then 1")
            << QByteArray(kMegabyte, '0') + "1" << false << 1.0;
        QTest::newRow("a megabyte of fraction")
            << "0." + QByteArray(kMegabyte, '3') << false << 0.3333333333333333;
        QTest::newRow("a megabyte of letters") << QByteArray(kMegabyte, 'x') << false << 0.0;
        // An exponent of a megabyte of digits must underflow to zero without the exponent count
        // itself going wrong or taking long.
        QTest::newRow("a megabyte of exponent digits")
            << "1e-" + QByteArray(kMegabyte, '9') << false << 0.0;
    }
    // clang-format on

    void readingHugeTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, overflows);
        QFETCH(double, expected);
        QElapsedTimer timer;
        timer.start();
        const auto v = read_number(std::string_view(text.constData(), std::size_t(text.size())));
        // Each huge text must read in under one second.
        QVERIFY2(timer.elapsed() < 1000, "reading took too long");
        // A row marked as overflowing must give no value; any other must give its expected value.
        QCOMPARE(!v.has_value(), overflows);
        if (v)
            QCOMPARE(*v, expected);
    }

    // clang-format off
    void writing_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");

        QTest::newRow("integer") << 100.0 << "." << "100";
        QTest::newRow("trailing zeros dropped") << 10.50 << "." << "10.5";
        QTest::newRow("007") << 7.0 << "." << "7";
        QTest::newRow("zero") << 0.0 << "." << "0";
        // Negative zero is written with no sign.
        QTest::newRow("negative zero") << -0.0 << "." << "0";
        QTest::newRow("negative") << -1.2732395447351628 << "." << "-1.27323954473516";
        QTest::newRow("15 digits, rounded") << 6.366197723675814 << "." << "6.36619772367581";
        QTest::newRow("rounding up") << 6.666666666666668 << "." << "6.66666666666667";
        // At 15 digits this rounds to 1.00000000000000, and dropping the trailing zeros leaves 1.
        QTest::newRow("rounding carries") << 0.9999999999999999 << "." << "1";
        QTest::newRow("comma separator") << 6.366197723675814 << "," << "6,36619772367581";
        QTest::newRow("comma, no fraction") << 100.0 << "," << "100";
        QTest::newRow("comma, exponent") << 1.5e20 << "," << "1,5E+20";
        // 1e-4 is the smallest value written plainly; 9e-5 in the next row already takes the E
        // form.
        QTest::newRow("smallest plain") << 1e-4 << "." << "0.0001";
        QTest::newRow("below 1e-4") << 9e-5 << "." << "9E-05";
        QTest::newRow("1E-05") << 1e-5 << "." << "1E-05";
        QTest::newRow("largest plain") << 999999999999999.0 << "." << "999999999999999";
        QTest::newRow("1e15") << 1e15 << "." << "1E+15";
        // The form is chosen after rounding: 999999999999999.9 rounds to 1e15 and so takes the E
        // form.
        QTest::newRow("rounds up to 1e15") << 999999999999999.9 << "." << "1E+15";
        QTest::newRow("1.5E+20") << 1.5e20 << "." << "1.5E+20";
        QTest::newRow("three-digit exponent") << 1e-200 << "." << "1E-200";
        QTest::newRow("largest area") << 1.7976931348623155e308 << "." << "1.79769313486232E+308";
        QTest::newRow("largest side") << 1.3407807929942596e154 << "." << "1.34078079299426E+154";
        QTest::newRow("largest height") << 8.535675632308307e153 << "." << "8.53567563230831E+153";
        // 15 digits give 1.27570535486490, and the trailing zero is dropped, leaving 13 digits.
        QTest::newRow("largest edge") << 1.2757053548648982e154 << "." << "1.2757053548649E+154";
        QTest::newRow("subnormal") << 5e-324 << "." << "4.94065645841247E-324";
        // The separator U+066B is two bytes in UTF-8 and must be put in whole.
        QTest::newRow("multi-byte separator") << 1.5 << QString(QChar(0x066B)) << QString("1") + QChar(0x066B) + "5";
    }
    // clang-format on

    void writing()
    {
        QFETCH(double, value);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        // write_number takes the separator as UTF-8 bytes, so the result is decoded back the same
        // way.
        const QByteArray sep = separator.toUtf8();
        const std::string out =
            write_number(value, std::string_view(sep.constData(), std::size_t(sep.size())));
        QCOMPARE(QString::fromStdString(out), expected);
    }

    // What the program writes must read back as the same value to 15 digits.
    void writtenTextsReadBack()
    {
        // The values cover the E form with positive and negative exponents, plain fractions, a
        // negative value and a subnormal.
        for (double v : {1.5e20, 1e-5, 6.366197723675814, -1.2732395447351628, 4.94e-324}) {
            const auto back = read_number(write_number(v));
            QVERIFY(back.has_value());
            // Written texts are compared rather than values, since 15 digits cannot hold every bit
            // of a double.
            QCOMPARE(write_number(*back), write_number(v));
        }
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
