// The pictures as the user sees them: grabs of the shown windows, read at the
// pixels where the painted captions meet the controls placed over them. The
// test runs once more under a display scale of 2, where the pictures and the
// controls must grow together and still meet the same way.
#include "program.h"

#include <QtTest>

#include <memory>

using tarvole::Program;

namespace {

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

// The program's own pictures hold plain pixels at a scale of 1.
QRgb pictureAt(const QImage& picture, int x, int y)
{
    return picture.pixel(x, y) & 0xFFFFFF;
}

} // namespace

class TestWindowPictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<Program> program;
    QImage form1Picture{QStringLiteral(":/images/form1_background.bmp")};
    QImage startPicture{QStringLiteral(":/images/start_button.jpg")};
    QImage explanatory{QStringLiteral(":/images/explanatory.bmp")};

private slots:
    void init()
    {
        program = std::make_unique<Program>();
        program->startScreen().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program->startScreen()));
    }

    void cleanup() { program.reset(); }

    // The start screen shows the explanatory picture unscaled, its panel whole,
    // and the start picture at (488, 440) with its last rows cut off.
    void startScreen()
    {
        const QImage shown = grabOf(program->startScreen());
        QCOMPARE(sizeOf(shown), QSize(597, 479));
        qInfo("display scale %g", shown.devicePixelRatio());
        for (const QPoint p : {QPoint(0, 0), QPoint(300, 200), QPoint(596, 478), QPoint(9, 347),
                               QPoint(588, 437), QPoint(487, 460)})
            QCOMPARE(at(shown, p.x(), p.y()), pictureAt(explanatory, p.x(), p.y()));
        for (int x = 9; x <= 588; ++x) {
            QCOMPARE(at(shown, x, 347), 0xFFFFFFu);
            QCOMPARE(at(shown, x, 437), 0xFFFFFFu);
        }
        const QImage button = startPicture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y <= 38; ++y)
            for (int x = 0; x < 97; x += 8)
                QCOMPARE(at(shown, 488 + x, 440 + y), pictureAt(button, x, y));
        // The rim's black last column, 12 pixels from the client area's right edge.
        QCOMPARE(at(shown, 584, 450), 0u);
        QVERIFY(at(shown, 585, 450) != 0u);
    }

    // Of the instruction panel only the pale strip right of Label2 shows; each
    // caption box meets its control as the layout gives.
    void calculatorWindow()
    {
        QTest::mouseClick(program->startScreen().findChild<QWidget*>("Picture1"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&program->form1()));
        const QImage shown = grabOf(program->form1().clientArea());
        QCOMPARE(sizeOf(shown), QSize(626, 462));
        const QImage picture = form1Picture.convertToFormat(QImage::Format_RGB32);

        // Label2 paints plain white over the panel: no instruction text.
        for (int y = 4; y <= 136; ++y)
            for (int x = 402; x <= 620; ++x)
                QCOMPARE(at(shown, x, y), 0xFFFFFFu);
        int paleYellow = 0;
        for (int y = 13; y <= 125; ++y)
            for (int x = 621; x <= 623; ++x) {
                QCOMPARE(at(shown, x, y), pictureAt(picture, x, y));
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
        const struct { int outline; int top; int bottom; } right[] = {
            {429, 318, 341}, {428, 346, 371}, {429, 376, 398}, {429, 403, 426}, {429, 430, 452}};
        for (const auto& box : right) {
            for (int y = box.top; y <= box.bottom; ++y)
                QCOMPARE(at(shown, box.outline, y), 0u);
            for (int x = box.outline + 1; x <= 433; ++x)
                QCOMPARE(at(shown, x, (box.top + box.bottom) / 2), 0xFFFFFFu);
        }
        // Elsewhere the picture shows unscaled, below the menu bar.
        for (const QPoint p : {QPoint(235, 47), QPoint(46, 272), QPoint(466, 227), QPoint(20, 330), QPoint(300, 450)})
            QCOMPARE(at(shown, p.x(), p.y()), pictureAt(picture, p.x(), p.y()));
    }

    // Enlarged, the window shows white beyond the picture and moves nothing.
    void enlargedCalculatorWindow()
    {
        QTest::mouseClick(program->startScreen().findChild<QWidget*>("Picture1"), Qt::LeftButton);
        program->form1().resize(800, 600 + program->form1().menuWidget()->height());
        QTRY_COMPARE(program->form1().clientArea().size(), QSize(800, 600));
        const QImage shown = grabOf(program->form1().clientArea());
        QCOMPARE(at(shown, 700, 300), 0xFFFFFFu);
        QCOMPARE(at(shown, 300, 590), 0xFFFFFFu);
        QCOMPARE(at(shown, 235, 47), pictureAt(form1Picture, 235, 47));
    }
};

QTEST_MAIN(TestWindowPictures)
#include "tst_window_pictures.moc"
