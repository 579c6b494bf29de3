// The pictures as the user sees them: grabs of the shown windows, read at the
// pixels where the painted captions meet the controls placed over them, and
// compared whole with the painted pictures as Qt decodes them. The test runs
// once more under a display scale of 2, where the pictures and the controls
// must grow together and still meet the same way.
#include "platform/picture_file.h"
#include "start_screen/program.h"
#include "tests/support/picture_resources.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>

#include <memory>

using tarvole::Program;

namespace {

const QString kProgramIcon = QStringLiteral(":/images/tarvole.ico");

// A painted picture as Qt's own reader decodes it, image plugins included.
QImage qtDecoded(const QString& name)
{
    return QImage(name).convertToFormat(QImage::Format_RGB32);
}

// The Qt image plugins mapped into this process, by file name.
QStringList imagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0 && !plugins.contains(QString::fromUtf8(line.mid(at))))
            plugins << QString::fromUtf8(line.mid(at));
    }
    return plugins;
}

QImage grabOf(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour at a point in device-independent pixels: the top-left device
// pixel of that point, whatever the display scale.
QRgb at(const QImage& image, int x, int y)
{
    const qreal scale = image.devicePixelRatio();
    return image.pixel(qRound(x * scale), qRound(y * scale)) & 0xFFFFFF;
}

QSize sizeOf(const QImage& image)
{
    return image.deviceIndependentSize().toSize();
}

// Where text is drawn on white, in device pixels: every pixel that is not
// near white, antialiasing included.
bool isInk(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 0xE0;
}

// The bounds of the ink inside `area`, in device-independent pixels (edges,
// not pixel centres); empty when there is none. With `firstGlyph`, only the
// leftmost run of inked columns counts.
QRectF inkBounds(const QImage& image, QRect area, bool firstGlyph = false)
{
    const qreal scale = image.devicePixelRatio();
    const int left = qRound(area.left() * scale);
    const int right = qRound((area.right() + 1) * scale);
    const int top = qRound(area.top() * scale);
    const int bottom = qRound((area.bottom() + 1) * scale);
    int x0 = -1, x1 = -1, y0 = bottom, y1 = -1;
    for (int x = left; x < right; ++x) {
        bool inked = false;
        for (int y = top; y < bottom; ++y) {
            if (isInk(image, x, y)) {
                inked = true;
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        if (inked) {
            if (x0 < 0)
                x0 = x;
            x1 = x;
        } else if (firstGlyph && x0 >= 0) {
            break;
        }
    }
    if (x0 < 0)
        return {};
    return QRectF(x0 / scale, y0 / scale, (x1 + 1 - x0) / scale, (y1 + 1 - y0) / scale);
}

// Types `keys` into a box of the calculator window with real key events and presses Enter.
void enter(QWidget& form, const char* box, const QString& keys)
{
    auto* edit = form.findChild<QLineEdit*>(QLatin1String(box));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestWindowPictures : public QObject
{
    Q_OBJECT

    // The expected pictures are decoded in the slots that need them, never
    // before the first one, which finds no image plugin loaded.
    std::unique_ptr<Program> program_;

private slots:
    // As the program does: the application's icon serves both windows.
    void initTestCase()
    {
        QApplication::setWindowIcon(tarvole::platform::readIconFile(kProgramIcon));
    }

    void init()
    {
        program_ = std::make_unique<Program>();
        program_->startScreen().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program_->startScreen()));
    }

    void cleanup() { program_.reset(); }

    // The start screen shows its pictures without any image plugin: they are
    // stored in the form the screen takes.
    void startScreenWithoutImagePlugins()
    {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("no /proc/self/maps to list the mapped plugins");
        QCOMPARE(imagePluginsLoaded(), QStringList());
        grabOf(program_->startScreen());
        QCOMPARE(imagePluginsLoaded(), QStringList());
    }

    // The start screen shows, pixel for pixel, the explanatory picture as Qt
    // decodes the painted BMP, unscaled, its panel whole, with the start
    // picture as Qt decodes the painted JPEG at (488, 440) and its last rows
    // cut off.
    void startScreen()
    {
        const QImage shown = grabOf(program_->startScreen());
        QCOMPARE(sizeOf(shown), QSize(597, 479));
        qInfo("display scale %g", shown.devicePixelRatio());
        const QImage explanatory = qtDecoded(paintedOriginal("explanatory.bmp"));
        const QImage button = qtDecoded(paintedOriginal("start_button.jpg"));
        QCOMPARE(explanatory.size(), QSize(599, 480));
        QCOMPARE(button.size(), QSize(97, 40));
        const QRect picture1(488, 440, 97, 39);
        int wrong = 0;
        for (int y = 0; y < 479; ++y) {
            for (int x = 0; x < 597; ++x) {
                const QRgb expected = picture1.contains(x, y) ? rgbAt(button, x - 488, y - 440)
                                                              : rgbAt(explanatory, x, y);
                if (at(shown, x, y) != expected && wrong++ == 0)
                    qWarning("first wrong pixel at (%d, %d): %06x, not %06x", x, y, at(shown, x, y),
                             expected);
            }
        }
        QCOMPARE(wrong, 0);
        for (int x = 9; x <= 588; ++x) {
            QCOMPARE(at(shown, x, 347), 0xFFFFFFu);
            QCOMPARE(at(shown, x, 437), 0xFFFFFFu);
        }
        // The rim's black last column, 12 pixels from the client area's right edge.
        QCOMPARE(at(shown, 584, 450), 0u);
        QVERIFY(at(shown, 585, 450) != 0u);
    }

    // Both windows show the application's icon, the program icon as Qt
    // decodes the icon file.
    void icons()
    {
        const QImage expected =
            QImage(kProgramIcon).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(expected.size(), QSize(32, 32));
        QTest::mouseClick(program_->startScreen().findChild<QWidget*>("Picture1"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        QWidget* const windows[] = {&program_->startScreen(), &program_->form1()};
        for (QWidget* window : windows) {
            QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
            QCOMPARE(window->windowHandle()->icon().cacheKey(),
                     QApplication::windowIcon().cacheKey());
            const QImage shown = window->windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
        }
    }

    // Of the instruction panel only the pale strip right of Label2 shows; each
    // caption box meets its control as the layout gives.
    void calculatorWindow()
    {
        QTest::mouseClick(program_->startScreen().findChild<QWidget*>("Picture1"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        const QImage shown = grabOf(program_->form1().clientArea());
        QCOMPARE(sizeOf(shown), QSize(626, 462));
        const QImage picture = qtDecoded(paintedOriginal("form1_background.bmp"));

        // Label2 paints plain white over the panel: no instruction text.
        for (int y = 4; y <= 136; ++y)
            for (int x = 402; x <= 620; ++x)
                QCOMPARE(at(shown, x, y), 0xFFFFFFu);
        int paleYellow = 0;
        for (int y = 13; y <= 125; ++y)
            for (int x = 621; x <= 623; ++x) {
                QCOMPARE(at(shown, x, y), rgbAt(picture, x, y));
                paleYellow += at(shown, x, y) == 0xFFFFE0u;
            }
        QVERIFY(paleYellow > 100);

        // Box 1's right outline is the column just left of alte.
        for (int y = 320; y <= 342; ++y)
            QCOMPARE(at(shown, 146, y), 0u);
        QCOMPARE(at(shown, 145, 330), 0xC0C0FFu);
        // Box 2's right outline lies under lat's left column.
        QCOMPARE(at(shown, 145, 358), 0xC0C0FFu);
        QVERIFY(at(shown, 146, 358) != 0u);
        // The result labels start after four or five white columns.
        const struct {
            int outline;
            int top;
            int bottom;
        } right[] = {
            {429, 318, 341}, {428, 346, 371}, {429, 376, 398}, {429, 403, 426}, {429, 430, 452}};
        for (const auto& box : right) {
            for (int y = box.top; y <= box.bottom; ++y)
                QCOMPARE(at(shown, box.outline, y), 0u);
            for (int x = box.outline + 1; x <= 433; ++x)
                QCOMPARE(at(shown, x, (box.top + box.bottom) / 2), 0xFFFFFFu);
        }
        // Elsewhere the picture shows unscaled, below the menu bar.
        for (const QPoint p : {QPoint(235, 47), QPoint(46, 272), QPoint(466, 227), QPoint(20, 330),
                               QPoint(300, 450)})
            QCOMPARE(at(shown, p.x(), p.y()), rgbAt(picture, p.x(), p.y()));
    }

    // The text boxes have the result labels' square, sunken edge, the focused
    // one too: their corners match pixel for pixel, and the picture no longer
    // shows at the corners of lat.
    void boxesHaveTheLabelsEdge()
    {
        QTest::mouseClick(program_->startScreen().findChild<QWidget*>("Picture1"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("alte"));
        const QImage shown = grabOf(program_->form1().clientArea());

        const struct {
            QRect box;
            QRect label;
        } pairs[] = {
            {{147, 320, 119, 23}, {434, 316, 141, 27}}, // alte, altfu
            {{146, 346, 121, 25}, {434, 346, 141, 25}}, // lat, latfu
        };
        constexpr int kPatch = 4; // the 2-pixel edge and 2 pixels inside it
        for (const auto& pair : pairs) {
            for (int dy = 0; dy < kPatch; ++dy) {
                for (int dx = 0; dx < kPatch; ++dx) {
                    const QRect& b = pair.box;
                    const QRect& l = pair.label;
                    QCOMPARE(at(shown, b.left() + dx, b.top() + dy),
                             at(shown, l.left() + dx, l.top() + dy));
                    QCOMPARE(at(shown, b.right() - dx, b.top() + dy),
                             at(shown, l.right() - dx, l.top() + dy));
                    QCOMPARE(at(shown, b.left() + dx, b.bottom() - dy),
                             at(shown, l.left() + dx, l.bottom() - dy));
                    QCOMPARE(at(shown, b.right() - dx, b.bottom() - dy),
                             at(shown, l.right() - dx, l.bottom() - dy));
                }
            }
            // The middle of each side too.
            for (int d = 0; d < kPatch; ++d) {
                const QRect& b = pair.box;
                const QRect& l = pair.label;
                QCOMPARE(at(shown, b.left() + d, b.center().y()),
                         at(shown, l.left() + d, l.center().y()));
                QCOMPARE(at(shown, b.right() - d, b.center().y()),
                         at(shown, l.right() - d, l.center().y()));
                QCOMPARE(at(shown, b.center().x(), b.top() + d),
                         at(shown, l.center().x(), l.top() + d));
                QCOMPARE(at(shown, b.center().x(), b.bottom() - d),
                         at(shown, l.center().x(), l.bottom() - d));
            }
        }
        // The black outline of caption box 2 stays behind lat.
        QVERIFY(at(shown, 146, 346) != 0u);
        QVERIFY(at(shown, 146, 370) != 0u);
    }

    // With the largest negative side every result shows whole, its last
    // character clear of the label's frame; the boxes show their texts from
    // the first character, so the minus sign of a negative height is in view.
    void valuesShowWhole()
    {
        QTest::mouseClick(program_->startScreen().findChild<QWidget*>("Picture1"), Qt::LeftButton);
        QWidget& form = program_->form1();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        enter(form, "lat", QStringLiteral("-1.3407807929942596e154"));
        QCOMPARE(form.findChild<QLabel*>("altfu")->text(),
                 QStringLiteral("-2.84522521076944E+153"));
        QImage shown = grabOf(program_->form1().clientArea());
        for (const char* name : {"altfu", "latfu", "spi", "altf", "sup"}) {
            const QLabel* label = form.findChild<QLabel*>(QLatin1String(name));
            const QRect contents = label->contentsRect().translated(label->pos());
            const QRectF ink = inkBounds(shown, contents);
            QVERIFY2(!ink.isEmpty(), name);
            // Two clear pixels at least between the last character and the frame.
            QVERIFY2(ink.right() <= contents.right() + 1 - 2, name);
            // Nothing cut off: the ink is as wide as the whole text.
            const qreal whole =
                QFontMetricsF(label->font()).tightBoundingRect(label->text()).width();
            QVERIFY2(ink.width() >= whole - 2,
                     qPrintable(
                         QStringLiteral("%1: %2 of %3 px").arg(name).arg(ink.width()).arg(whole)));
        }

        enter(form, "lat", QStringLiteral("-5"));
        QCOMPARE(form.findChild<QLineEdit*>("alte")->text(), QStringLiteral("-3.18309886183791"));
        shown = grabOf(program_->form1().clientArea());
        const QRect alteInside(147 + 2, 320 + 2, 119 - 4, 23 - 4);
        const QRectF first = inkBounds(shown, alteInside, true);
        QVERIFY(!first.isEmpty());
        QVERIFY(first.left() < alteInside.left() + 5); // the text starts at the left
        QVERIFY2(first.height() <= 3, "the first character shown in alte is no minus sign");
    }

    // Enlarged, the window shows white beyond the picture and moves nothing.
    void enlargedCalculatorWindow()
    {
        QTest::mouseClick(program_->startScreen().findChild<QWidget*>("Picture1"), Qt::LeftButton);
        program_->form1().resize(800, 600 + program_->form1().menuWidget()->height());
        QTRY_COMPARE(program_->form1().clientArea().size(), QSize(800, 600));
        const QImage shown = grabOf(program_->form1().clientArea());
        QCOMPARE(at(shown, 700, 300), 0xFFFFFFu);
        QCOMPARE(at(shown, 300, 590), 0xFFFFFFu);
        QCOMPARE(at(shown, 235, 47),
                 rgbAt(qtDecoded(paintedOriginal("form1_background.bmp")), 235, 47));
    }
};

QTEST_MAIN(TestWindowPictures)
#include "tst_window_pictures.moc"
