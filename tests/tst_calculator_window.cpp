// The calculator window through its real widgets: layout, fonts, focus, and
// the Enter computation driven by real key events.
#include "tests/support/calculator_window.h"
#include "tests/support/message_boxes.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using tarvole::Form1;
using tarvole::test::kValueControls;

namespace {

// The exact text that every comma warning must show; enter and realWarningBoxIsClickedAway compare
// each seen box's text against it, and italianRoundTrip compares the list of seen box texts.
const QString kWarning = QStringLiteral("USA IL PUNTO COME SEPARATORE DEI DECIMALI!");

} // namespace

// The fixture supplies the window and the helpers form, box, label, values, type, clickInto and
// textOf. Each slot starts with a freshly opened window and ends with it closed, so no text, focus
// or geometry carries over from one test to the next.
class TestCalculatorWindow : public QObject, tarvole::test::CalculatorWindowFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        // The C locale makes the window write numbers with a point. italianRoundTrip switches the
        // default locale, and cleanup resets it again so that no later slot sees commas.
        QLocale::setDefault(QLocale::c());
        // If the window cannot be opened, the slot fails here, before its body runs.
        QVERIFY(openWindow());
    }

    void cleanup()
    {
        closeWindow();
        QLocale::setDefault(QLocale::c());
    }

    void windowProperties()
    {
        const QString caption = form().windowTitle();
        // The size is counted apart from the text so that a failure shows a length mismatch
        // plainly. 57 spaces plus the 13 characters of "T A R V O L E" make 70.
        QCOMPARE(caption.size(), 70);
        QCOMPARE(caption, QString(57, QLatin1Char(' ')) + "T A R V O L E");
        // The client area, not the whole window, holds the 626 x 462 layout that every control's
        // rectangle below is measured in.
        QCOMPARE(form().clientArea().size(), QSize(626, 462));
        QCOMPARE(form().clientArea().palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(form().clientArea().autoFillBackground());
        // QRect::bottom is inclusive, so bottom() + 1 is the first row under the menu bar. The
        // client area must start exactly there, with no gap or overlap.
        QCOMPARE(form().clientArea().mapTo(&form(), QPoint(0, 0)).y(),
                 form().menuWidget()->geometry().bottom() + 1);
        // The application's icon, which the program sets, serves the window.
        QCOMPARE(form().windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        // The minimum width lies below 626 and the maximum above it, so the window is not fixed in
        // size; resizingMovesNothing depends on being able to enlarge it.
        QVERIFY(form().minimumSize().width() < 626 && form().maximumSize().width() > 626);
    }

    // clang-format off
    void controls_data()
    {
        // One row per visible control: its object name and its geometry in client-area
        // coordinates.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("alte") << "alte" << QRect(147, 320, 119, 23);
        QTest::newRow("lat") << "lat" << QRect(146, 346, 121, 25);
        QTest::newRow("Label2") << "Label2" << QRect(402, 4, 219, 133);
        QTest::newRow("altfu") << "altfu" << QRect(434, 316, 141, 27);
        QTest::newRow("sup") << "sup" << QRect(434, 432, 141, 25);
        QTest::newRow("altf") << "altf" << QRect(434, 404, 141, 27);
        QTest::newRow("spi") << "spi" << QRect(434, 374, 141, 27);
        QTest::newRow("latfu") << "latfu" << QRect(434, 346, 141, 25);
    }
    // clang-format on

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        // The control is looked up by object name; the QVERIFY after it fails the row if no widget
        // by that name exists.
        QWidget* w = form().findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), &form().clientArea());
        QCOMPARE(w->geometry(), rect);
        QVERIFY(w->isVisible());
        // Every value control starts empty, on opaque white.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            QVERIFY(l->text().isEmpty());
            QVERIFY(l->autoFillBackground());
            QCOMPARE(l->palette().color(QPalette::Window), QColor(Qt::white));
            QCOMPARE(l->focusPolicy(), Qt::NoFocus);
            // Label2 is the only label drawn without a frame and centred; the other three labels
            // are framed and left-aligned.
            const bool bordered = name != "Label2";
            QCOMPARE(l->frameShape() != QFrame::NoFrame, bordered);
            QCOMPARE(l->alignment() & Qt::AlignHorizontal_Mask,
                     bordered ? Qt::AlignLeft : Qt::AlignHCenter);
        } else {
            auto* b = qobject_cast<QLineEdit*>(w);
            QVERIFY(b->text().isEmpty());
            QCOMPARE(b->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            QCOMPARE(b->palette().color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(b->palette().color(QPalette::Text), QColor(Qt::black));
        }
    }

    // clang-format off
    void fonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        // Sizes are compared exactly through pointSizeF, so the fractional 11.25 of Label2 must
        // match to the quarter point.
        QTest::newRow("alte") << "alte" << "Liberation Sans Narrow" << 12.0;
        QTest::newRow("lat") << "lat" << "Liberation Sans Narrow" << 12.0;
        QTest::newRow("Label2") << "Label2" << "Liberation Sans" << 11.25;
        QTest::newRow("result label") << "sup" << "Liberation Sans" << 8.0;
        QTest::newRow("drop-down menu") << "mnfile" << "Liberation Sans" << 8.0;
    }
    // clang-format on

    // "Arial Narrow" and "Arial" resolve through fontconfig to their metric twins.
    void fonts()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(double, points);
        QWidget* w = form().findChild<QWidget*>(name);
        // QFontInfo reports the family that was actually resolved, not the one requested. That is
        // why the expected names are the Liberation families.
        const QFontInfo info(w->font());
        QCOMPARE(info.family(), family);
        QCOMPARE(w->font().pointSizeF(), points);
        QVERIFY(!info.bold() && !info.italic());
        // Checked on every row: the result label sup shares the window's own font.
        QCOMPARE(label("sup")->font(), form().font());
    }

    // The window's font is its own: a desktop font, set before or after the
    // window is made, changes nothing in it.
    void desktopFontPlaysNoPart()
    {
        // The guard puts the application font back when the slot returns, including an early
        // return from a failed QCOMPARE, so later slots keep the usual font.
        const auto restore =
            qScopeGuard([before = QApplication::font()] { QApplication::setFont(before); });
        // The desktop font differs in every attribute the check lambda tests: family, size,
        // weight, italic, underline, letter spacing and capitalization.
        QFont desktop(QStringLiteral("DejaVu Serif"), 14, QFont::Bold, true);
        desktop.setUnderline(true);
        desktop.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        desktop.setCapitalization(QFont::AllUppercase);
        QApplication::setFont(desktop);
        // form() was built before the desktop font was set and other after it, so the loop covers
        // both orders.
        Form1 other;
        const auto check = [](QWidget* w, const QString& family, double points) {
            const QFontInfo info(w->font());
            QCOMPARE(info.family(), family);
            QCOMPARE(w->font().pointSizeF(), points);
            QVERIFY(!info.bold() && !info.italic() && !info.underline());
            QCOMPARE(w->font().letterSpacing(), 0.0);
            QCOMPARE(w->font().capitalization(), QFont::MixedCase);
        };
        // The casts give the initializer list a single element type, QWidget*.
        for (QWidget* window : {static_cast<QWidget*>(&form()), static_cast<QWidget*>(&other)}) {
            // An 8-point label and the 12-point narrow box must keep their own fonts in both
            // windows.
            check(window->findChild<QWidget*>("altfu"), "Liberation Sans", 8);
            check(window->findChild<QWidget*>("lat"), "Liberation Sans Narrow", 12);
        }
    }

    // The longest texts the calculator writes, 22 characters, fit a result
    // label's text area (its contents less the indent QLabel keeps beside a
    // frame, half an "x") with room to spare.
    // clang-format off
    void longestTextsFit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Each text is 22 characters long. For example, "-2.84522521076944E+153" is the sign, one
        // digit, the point, 14 digits and "E+153".
        QTest::newRow("focus height") << "altfu" << "-2.84522521076944E+153";
        QTest::newRow("focus side") << "latfu" << "-8.93853861996173E+153";
        QTest::newRow("largest area") << "sup" << "1.79769313486232E+308";
        QTest::newRow("negative, smallest") << "spi" << "-4.94065645841247E-324";
        QTest::newRow("negative side's edge") << "altf" << "-1.34078079299426E+154";
    }
    // clang-format on

    void longestTextsFit()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QLabel* l = label(name);
        const QFontMetrics metrics(l->font());
        // This approximates the indent QLabel keeps beside a frame: half the advance of "x", using
        // integer division.
        const int indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        // The room is the contents width less the indent and the text's advance. It must leave at
        // least 2 pixels, and the message reports the actual figure.
        const int room = l->contentsRect().width() - indent - metrics.horizontalAdvance(text);
        QVERIFY2(room >= 2, qPrintable(QStringLiteral("%1 px to spare").arg(room)));
        // A size larger by a point would not fit.
        QFont larger = l->font();
        // A font one point larger must overflow, so the test pins the label font to the largest
        // size that still fits.
        larger.setPointSizeF(larger.pointSizeF() + 1);
        QVERIFY(QFontMetrics(larger).horizontalAdvance(text) > l->contentsRect().width() - indent);
    }

    void focusAndTabOrder()
    {
        // alte holds focus when the window opens. Tab then cycles between the two boxes only,
        // since every label has Qt::NoFocus.
        QCOMPARE(QApplication::focusWidget(), box("alte"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box("lat"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box("alte"));
        // Shift+Backtab runs the cycle backwards, from alte to lat.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box("lat"));
    }

    // A height can be typed at once: the caret waits in the empty box alte.
    void typingRightAway()
    {
        // The test reads boxes.seen as the list of message boxes shown while this object lives;
        // here that list must stay empty.
        MessageBoxes boxes;
        QTest::keyClicks(QApplication::focusWidget(), "3");
        // This is the keypad Enter key; the other slots use Return through "\r" or Qt::Key_Return.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        // values() lists lat first, sup second, alte third and latfu last. A height of 3 gives the
        // side 4.71238898038469, which is 3 times π/2, and the area 22.2066099024511, which is
        // that side squared.
        QCOMPARE(values(),
                 (QStringList{"4.71238898038469", "22.2066099024511", "3", "4.48367092360998",
                              "3.81466282594055", "1", "3.14159265358979"}));
        QVERIFY(boxes.seen.isEmpty());
    }

    // clang-format off
    void enter_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("warnings");

        // What every control shows when nothing can be read from the box.
        const QStringList zeros{"0", "0", "0", "0", "0", "0", "0"};
        // The result for a side of 1, which is what a box reading "1,5" yields once the comma ends
        // the number.
        const QStringList side1{"1", "1", "0.636619772367581", "0.951464520919909",
                                "0.809496593303117", "0.212206590789194", "0.666666666666667"};
        QTest::newRow("side 10") << "lat" << "10\r"
                                 << QStringList{"10", "100", "6.36619772367581", "9.51464520919909",
                                                "8.09496593303117", "2.12206590789194",
                                                "6.66666666666667"}
                                 << 0;
        QTest::newRow("height 3") << "alte" << "3\r"
                                  << QStringList{"4.71238898038469", "22.2066099024511", "3",
                                                 "4.48367092360998", "3.81466282594055", "1",
                                                 "3.14159265358979"}
                                  << 0;
        QTest::newRow("empty side") << "lat" << "\r" << zeros << 0;
        QTest::newRow("empty height") << "alte" << "\r" << zeros << 0;
        // Letters alone read as nothing and raise no warning; only a comma triggers the warning.
        QTest::newRow("letters") << "lat" << "abc\r" << zeros << 0;
        // The leading digits are read and the letters after them are ignored, so 12 gives the area
        // 144.
        QTest::newRow("12 and letters") << "lat" << "12abc\r"
                                        << QStringList{"12", "144", "7.63943726841098",
                                                       "11.4175742510389", "9.7139591196374",
                                                       "2.54647908947033", "8"}
                                        << 0;
        // The box is written back as "10.5", so trailing zeros do not survive Enter.
        QTest::newRow("trailing zeros") << "lat" << "10.50\r"
                                        << QStringList{"10.5", "110.25", "6.6845076098596",
                                                       "9.99037746965904", "8.49971422968272",
                                                       "2.22816920328654", "7"}
                                        << 0;
        const QStringList side7{"7", "49", "4.45633840657307", "6.66025164643936",
                                "5.66647615312182", "1.48544613552436", "4.66666666666667"};
        // "007" reads as 7, and the box is rewritten as "7".
        QTest::newRow("leading zeros") << "lat" << "007\r" << side7 << 0;
        // The comma key itself raises nothing: the box held only 1. The 5 and
        // the Enter each raise the warning once; Enter then reads the side 1.
        // Blanks typed before a number are skipped; one inside it ends it.
        QTest::newRow("blanks before") << "lat" << "  7\r" << side7 << 0;
        QTest::newRow("blank inside") << "lat" << " 7 5\r" << side7 << 0;
        QTest::newRow("blanks only") << "alte" << "   \r" << zeros << 0;
        // The comma stops the reading at 1, so the result is side1. Two warnings are raised, as
        // the comment above explains.
        QTest::newRow("comma as separator") << "lat" << "1,5\r" << side1 << 2;
        QTest::newRow("blank, then comma") << "lat" << " 1,5\r" << side1 << 2;
        // The comma key finds an empty box and raises nothing. The 5 and the Enter each raise a
        // warning, and nothing before the comma can be read, so every control shows zeros.
        QTest::newRow("leading comma") << "lat" << ",5\r" << zeros << 2;
        // The comma key itself finds no comma yet in the box, so only Enter warns. The height read
        // is 1, and the side 1.5707963267949 is π/2.
        QTest::newRow("comma in alte") << "alte" << "1,\r"
                                       << QStringList{"1.5707963267949", "2.46740110027234", "1",
                                                      "1.49455697453666", "1.27155427531352",
                                                      "0.333333333333333", "1.0471975511966"}
                                       << 1;
    }
    // clang-format on

    void enter()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, keys);
        QFETCH(QStringList, expected);
        QFETCH(int, warnings);

        // The recorder is created before typing, so warnings raised by the intermediate keys are
        // counted as well as the one raised by Enter.
        MessageBoxes boxes;
        type(boxName, keys);
        QCOMPARE(values(), expected);
        QCOMPARE(boxes.seen.size(), warnings);
        // Every warning must look the same: the Tarvole title, no icon, a single OK button, and
        // application modality.
        for (const SeenBox& b : boxes.seen) {
            QCOMPARE(b.text, kWarning);
            QCOMPARE(b.title, QStringLiteral("Tarvole"));
            QCOMPARE(b.icon, QMessageBox::NoIcon);
            QCOMPARE(b.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(b.applicationModal);
        }
        // The focus stays in the box Enter was pressed in, and both boxes show
        // their texts from the first character.
        QTRY_COMPARE(QApplication::focusWidget(), box(boxName));
        // Both boxes, not only the one typed in, are scrolled back to their first character after
        // the write-back.
        QCOMPARE(box("lat")->cursorPosition(), 0);
        QCOMPARE(box("alte")->cursorPosition(), 0);
    }

    // The test sees the text before the key: a key that removes the comma still
    // raises the warning, and a comma in the other box raises nothing.
    // clang-format off
    void commaSequences_data()
    {
        // Each row gives the text set beforehand, the one key pressed, whether the whole text is
        // selected first, the text expected after the key, and the warning count.
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("warnings");

        QTest::newRow("backspace after comma") << "lat" << "1," << int(Qt::Key_Backspace) << false << "1" << 1;
        QTest::newRow("typing over a selected comma") << "lat" << "1,5" << int(Qt::Key_7) << true << "7" << 1;
        // Escape leaves "2,5" unchanged, yet the warning still comes because the comma is already
        // in the box when the key arrives.
        QTest::newRow("escape") << "alte" << "2,5" << int(Qt::Key_Escape) << false << "2,5" << 1;
        QTest::newRow("no comma") << "lat" << "15" << int(Qt::Key_Backspace) << false << "1" << 0;
        QTest::newRow("left arrow carries no character") << "lat" << "1," << int(Qt::Key_Left) << false << "1," << 0;
        // With all the text selected, Delete empties the box, but it carries no character and so
        // raises nothing.
        QTest::newRow("delete carries no character") << "lat" << "1," << int(Qt::Key_Delete) << true << "" << 0;
    }
    // clang-format on

    void commaSequences()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(bool, selectAll);
        QFETCH(QString, after);
        QFETCH(int, warnings);

        // setText fills the box without key events, so no warning can come from this step.
        box(boxName)->setText(before);
        // The comma in the other box plays no part.
        box(boxName == "lat" ? "alte" : "lat")->setText("3,3");
        clickInto(boxName);
        // end(false) moves the caret past the last character without selecting, so Backspace
        // removes the comma and a typed key appends.
        box(boxName)->end(false);
        if (selectAll)
            box(boxName)->selectAll();
        // This immediately invoked lambda snapshots every value except the tested box's, so the
        // comparison after the key shows that no other control changed.
        const QStringList others = [&] {
            QStringList v = values();
            v.removeAt(kValueControls.indexOf(boxName));
            return v;
        }();

        MessageBoxes boxes;
        // The key column was stored as an int and is cast back to Qt::Key here.
        QTest::keyClick(box(boxName), Qt::Key(key));
        QCOMPARE(boxes.seen.size(), warnings);
        QCOMPARE(box(boxName)->text(), after);
        QStringList now = values();
        now.removeAt(kValueControls.indexOf(boxName));
        QCOMPARE(now, others);
    }

    void commaInOtherBoxRaisesNothing()
    {
        box("alte")->setText("1,5");
        MessageBoxes boxes;
        type("lat", "2\r");
        QVERIFY(boxes.seen.isEmpty());
        // lat still reads "2": the write-back leaves an already plain number as it was.
        QCOMPARE(textOf("lat"), QStringLiteral("2"));
    }

    // Enter in a box with a comma: the warning comes first, while every text is
    // still as before; the computation follows once the box is closed.
    void warningComesBeforeComputation()
    {
        // "4,2" reads as 4, so the area 16 after the warning shows that the computation used only
        // the part before the comma.
        box("lat")->setText("4,2");
        label("sup")->setText("old");
        clickInto("lat");
        MessageBoxes boxes;
        QString supWhileOpen;
        // This callback runs while the warning is still open, capturing sup at that moment. "old"
        // there proves that nothing was computed before the box closed.
        boxes.whileOpen = [&](const SeenBox&) { supWhileOpen = textOf("sup"); };
        QTest::keyClick(box("lat"), Qt::Key_Return);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(supWhileOpen, QStringLiteral("old"));
        QCOMPARE(textOf("sup"), QStringLiteral("16"));
    }

    // With the comma as the locale's separator the write-back puts commas into
    // the boxes; Enter there then reads only the integer part.
    void italianRoundTrip()
    {
        // The Italian locale writes its decimal separator as a comma.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        MessageBoxes boxes;
        type("lat", "10\r");
        // The write-back follows the locale, so the computed height of 10 times 2/π appears with a
        // comma.
        QCOMPARE(textOf("alte"), QStringLiteral("6,36619772367581"));
        QCOMPARE(textOf("latfu"), QStringLiteral("6,66666666666667"));
        QCOMPARE(textOf("sup"), QStringLiteral("100"));
        QVERIFY(boxes.seen.isEmpty());

        // alte now holds "6,36619772367581", so Enter warns once and reads the height 6. That
        // gives the side 9.42477796076938, which is 6 times π/2.
        type("alte", "\r");
        QCOMPARE(boxes.texts(), QStringList{kWarning});
        QCOMPARE(values(),
                 (QStringList{"9,42477796076938", "88,8264396098042", "6", "8,96734184721995",
                              "7,62932565188111", "2", "6,28318530717959"}));
    }

    // Too large for a double, in reading or in computing: nothing changes, the
    // user is told, and the window goes on working.
    // clang-format off
    void overflowKeepsEveryText_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        // The rows cover two cases. The reading rows (1e309 and -1e400) lie beyond the largest
        // double. The computing rows read fine, but then overflow: 1.3407807929942597e154 squared
        // passes the maximum, while largestSideComputes shows that ...596e154 still squares.
        QTest::newRow("reading, side") << "lat" << "1e309";
        QTest::newRow("reading, negative height") << "alte" << "-1e400";
        QTest::newRow("computing, side") << "lat" << "1.3407807929942597e154";
        QTest::newRow("computing, negative side") << "lat" << "-2e154";
        // This height times π/2 gives a side just past the largest one that still squares, so the
        // overflow comes in computing rather than in reading.
        QTest::newRow("computing, height") << "alte" << "8.535675632308309e153";
    }
    // clang-format on

    void overflowKeepsEveryText()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        // A full computation with side 10 first fills every control, so "nothing changes" is
        // checked against real values rather than empty ones.
        type("lat", "10\r");
        box(boxName)->setText(typed);
        const QStringList before = values();

        MessageBoxes boxes;
        type(boxName, "\r");
        QCOMPARE(values(), before);
        QCOMPARE(boxes.texts(), QStringList{"VALORE TROPPO GRANDE!"});
        QCOMPARE(boxes.seen.first().title, QStringLiteral("Tarvole"));

        // The window keeps working: a later valid Enter raises no new message, and sup moves away
        // from the area 100 computed earlier.
        box(boxName)->clear();
        type(boxName, "2\r");
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(textOf("sup") != before.at(1));
    }

    // A long text pasted into a box is taken whole and read quickly.
    // clang-format off
    void longTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sup");
        QTest::addColumn<int>("messages");
        // 100,000 nines cannot be read as a double. That raises one overflow message, and sup
        // keeps its initial empty text.
        QTest::newRow("100,000 digits") << QString(100000, QLatin1Char('9')) << "" << 1;
        // The value is read as a tiny positive number whose square shows as "0", with no message.
        QTest::newRow("a long fraction") << "0." + QString(200000, QLatin1Char('0')) + "1" << "0" << 0;
        // Reading stops at the first letter, so the side is 3 and sup shows the area 9.
        QTest::newRow("letters after a number") << "3" + QString(200000, QLatin1Char('x')) << "9" << 0;
    }
    // clang-format on

    void longTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, sup);
        QFETCH(int, messages);
        box("lat")->setText(text);
        // QLineEdit's default maximum length is 32767 characters, so keeping the whole text shows
        // that the box allows far longer input.
        QCOMPARE(box("lat")->text().size(), text.size());
        MessageBoxes boxes;
        QElapsedTimer timer;
        timer.start();
        type("lat", "\r");
        // The whole Enter on the long text must take under 3000 milliseconds.
        QVERIFY2(timer.elapsed() < 3000, "Enter on a long text took too long");
        QCOMPARE(boxes.seen.size(), messages);
        QCOMPARE(textOf("sup"), sup);
    }

    void largestSideComputes()
    {
        // This is the largest side whose square still fits in a double; the area is shown as
        // 1.79769313486232E+308.
        box("lat")->setText("1.3407807929942596e154");
        type("lat", "\r");
        QCOMPARE(values(), (QStringList{"1.34078079299426E+154", "1.79769313486232E+308",
                                        "8.53567563230831E+153", "1.2757053548649E+154",
                                        "1.0853574842951E+154", "2.84522521076944E+153",
                                        "8.93853861996173E+153"}));
        // The box shows the text from its start; the user can still go to its end.
        QCOMPARE(box("lat")->cursorPosition(), 0);
        // After the write-back the caret sits at 0, but End still reaches the full length of the
        // text.
        QTest::keyClick(box("lat"), Qt::Key_End);
        QCOMPARE(box("lat")->cursorPosition(), textOf("lat").size());
    }

    // The warning is a real application-modal box on screen; the user clicks OK.
    void realWarningBoxIsClickedAway()
    {
        box("lat")->setText("1,");
        clickInto("lat");
        box("lat")->end(false);
        QString seenText;
        // keyClick at the key press blocks in the warning's modal loop. This zero-delay timer runs
        // inside that loop, waits for the box to become the active modal widget, and then clicks
        // OK so that keyClick can return.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            seenText = mb->text();
            QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::keyClick(box("lat"), Qt::Key_5);
        QCOMPARE(seenText, kWarning);
        // Closing the warning does not cancel the key: the 5 is still inserted after the comma.
        QCOMPARE(textOf("lat"), QStringLiteral("1,5"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void resizingMovesNothing()
    {
        // QTRY_COMPARE lets the resize reach the client area before the controls are checked.
        form().resize(900, 700);
        QTRY_COMPARE(form().clientArea().width(), 900);
        // Controls keep their absolute rectangles from controls_data; nothing stretches with the
        // window.
        QCOMPARE(box("lat")->geometry(), QRect(146, 346, 121, 25));
        QCOMPARE(label("sup")->geometry(), QRect(434, 432, 141, 25));
        // Keys are sent to the box directly, so computing works while the window is minimized.
        form().showMinimized();
        type("lat", "10\r");
        form().showNormal();
        QCOMPARE(textOf("sup"), QStringLiteral("100"));
    }
};

// QTEST_MAIN creates a full QApplication and runs the slots in declaration order, calling init
// before each one and cleanup after it.
QTEST_MAIN(TestCalculatorWindow)
#include "tst_calculator_window.moc"
