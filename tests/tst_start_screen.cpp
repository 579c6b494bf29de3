// The start screen, the hand-over to the calculator window, and the end rules.
#include "platform/clickable_picture.h"
#include "start_screen/program.h"
#include "tests/support/event_loop.h"
#include "tests/support/message_boxes.h"

#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

using tarvole::Program;

namespace {

// Records, in order, which of the watched windows were shown or hidden.
class ShowHideLog : public QObject
{
public:
    QStringList events;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow()) {
            if (event->type() == QEvent::Show)
                events << "show " + object->objectName();
            else if (event->type() == QEvent::Hide)
                events << "hide " + object->objectName();
        }
        return false;
    }
};

} // namespace

class TestStartScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<Program> program_;

    QWidget* picture1() { return program_->startScreen().findChild<QWidget*>("Picture1"); }

private slots:
    void init()
    {
        program_ = std::make_unique<Program>();
        program_->startScreen().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program_->startScreen()));
    }

    void cleanup() { program_.reset(); }

    void startsWithTheStartScreenAlone()
    {
        QVERIFY(!program_->form1.exists());
        QWidget& s = program_->startScreen();
        QCOMPARE(s.windowTitle(), QString(55, QLatin1Char(' ')) + "T A R V O L E");
        QCOMPARE(s.windowTitle().size(), 68);
        QCOMPARE(s.size(), QSize(597, 479));
        // The application's icon, which the program sets, serves the window.
        QCOMPARE(s.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        QCOMPARE(s.windowState(), Qt::WindowNoState);
        // The start picture reaches two rows below the client area, uncut.
        QCOMPARE(picture1()->geometry(), QRect(488, 440, 97, 41));
        QCOMPARE(picture1()->focusPolicy(), Qt::NoFocus);
    }

    void handOver()
    {
        ShowHideLog log;
        qApp->installEventFilter(&log);
        QTest::mouseClick(picture1(), Qt::LeftButton, {}, QPoint(40, 20));
        qApp->removeEventFilter(&log);

        QVERIFY(program_->form1.exists());
        QVERIFY(program_->form1().isVisible());
        QVERIFY(program_->startScreen().isHidden());
        // Shown first, hidden after, never the other way round.
        const int shown = log.events.indexOf("show Form1");
        const int hidden = log.events.indexOf("hide inizia");
        QVERIFY(shown >= 0 && hidden > shown);
        QVERIFY(!program_->form1().isModal());
        QCOMPARE(program_->form1().parentWidget(), nullptr);
    }

    // clang-format off
    void elsewhereNothingHappens_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("on the picture's panel") << QPoint(300, 400);
        QTest::newRow("top left") << QPoint(5, 5);
        QTest::newRow("just left of the start picture") << QPoint(487, 460);
    }
    // clang-format on

    void elsewhereNothingHappens()
    {
        QFETCH(QPoint, point);
        QTest::mouseClick(&program_->startScreen(), Qt::LeftButton, {}, point);
        for (auto key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Escape})
            QTest::keyClick(&program_->startScreen(), key);
        QVERIFY(!program_->form1.exists());
        QVERIFY(program_->startScreen().isVisible());
    }

    // A press that ends outside the picture is no click.
    void dragOffThePictureIsNoClick()
    {
        QTest::mousePress(picture1(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(picture1(), Qt::LeftButton, {}, QPoint(200, 10));
        QVERIFY(!program_->form1.exists());
    }

    // Closing the start screen before the hand-over ends the program, and the
    // calculator window is never created.
    void closingTheStartScreenEnds()
    {
        QVERIFY(endsAfter([&] { program_->startScreen().close(); }));
        QVERIFY(!program_->form1.exists());
    }

    // After the hand-over closing the calculator window ends the program: the
    // hidden start screen does not keep it alive.
    void closingTheCalculatorEnds()
    {
        QTest::mouseClick(picture1(), Qt::LeftButton, {}, QPoint(40, 20));
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        QVERIFY(endsAfter([&] { program_->form1().close(); }));
        QVERIFY(program_->startScreen().isHidden());
        QVERIFY(!program_->form1().isVisible());
    }

    // After the hand-over the exit command ends the program at once, from
    // whichever box has the focus; the hidden start screen goes with it.
    void exitAfterHandOver()
    {
        QTest::mouseClick(picture1(), Qt::LeftButton, {}, QPoint(40, 20));
        QVERIFY(QTest::qWaitForWindowActive(&program_->form1()));
        QWidget* lat = program_->form1().findChild<QWidget*>("lat");
        QTest::mouseClick(lat, Qt::LeftButton);
        MessageBoxes boxes;
        QTest::keyClicks(lat, "1,5");
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(&program_->form1()));
        QVERIFY(endsAfter([&] {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Q, Qt::ControlModifier);
        }));
        QCOMPARE(boxes.seen.size(), 1); // Ctrl+Q is a shortcut, no key for the box
        QVERIFY(!program_->form1().isVisible());
        QVERIFY(!program_->startScreen().isVisible());
    }
};

QTEST_MAIN(TestStartScreen)
#include "tst_start_screen.moc"
