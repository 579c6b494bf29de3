// The calculator window's menu: its tree, and the new-data, about and exit
// commands by mouse, access key and shortcut.
#include "tests/support/calculator_window.h"
#include "tests/support/message_boxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using tarvole::test::press;

namespace {

const QString kAboutText =
    QStringLiteral("TARVOLE - programma per Velisto e per quelli che apprezzano il suo lavoro");

} // namespace

class TestMenu : public QObject, tarvole::test::CalculatorWindowFixture
{
    Q_OBJECT

    // Values in all seven controls, and a comma in lat, which has the focus.
    void fillWithComma()
    {
        type("lat", "10\r");
        box("lat")->setText("1,5");
        QCOMPARE(QApplication::focusWidget(), box("lat"));
    }

private slots:
    void init() { QVERIFY(openWindow()); }

    void cleanup() { closeWindow(); }

    void tree()
    {
        const QList<QAction*> titles = form().menuBar()->actions();
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->text(), QStringLiteral("&File"));
        QCOMPARE(titles[0]->menu()->objectName(), QStringLiteral("mnfile"));
        QCOMPARE(titles[1], action("about"));
        QCOMPARE(titles[1]->text(), QStringLiteral("?"));
        QVERIFY(!titles[1]->menu());
        QVERIFY(titles[1]->shortcut().isEmpty());

        const QList<QAction*> commands = titles[0]->menu()->actions();
        QStringList names, captions, shortcuts;
        for (QAction* a : commands) {
            names << a->objectName();
            captions << a->text();
            shortcuts << a->shortcut().toString();
            QVERIFY(a->isEnabled() && a->isVisible() && !a->isCheckable() && !a->isSeparator());
        }
        QCOMPARE(names, (QStringList{"nuovi", "printf", "vafora"}));
        QCOMPARE(captions, (QStringList{"&Nuovi dati", "&Stampa", "&Esci"}));
        QCOMPARE(shortcuts, (QStringList{"F5", "F12", "Ctrl+Q"}));
        // The client area keeps its size below the menu bar.
        QCOMPARE(form().clientArea().size(), QSize(626, 462));
    }

    // F5 carries no character, so a comma in the focused box raises no warning;
    // everything empties and the caret stays put.
    void newDataByShortcut()
    {
        fillWithComma();
        MessageBoxes boxes;
        press(Qt::Key_F5);
        QCOMPARE(values(), QStringList(7, QString()));
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(QApplication::focusWidget(), box("lat"));
        QVERIFY(label("Label2")->text().isEmpty());

        press(Qt::Key_F5); // on empty controls: nothing to see
        QCOMPARE(values(), QStringList(7, QString()));
        QVERIFY(boxes.seen.isEmpty());

        QTest::keyClicks(box("lat"), "2"); // a new side goes in at once
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(box("lat")->text(), QStringLiteral("2"));
    }

    // Alt+F opens the drop-down; N runs the new-data command.
    void newDataByAccessKeys()
    {
        fillWithComma();
        MessageBoxes boxes;
        press(Qt::Key_F, Qt::AltModifier);
        QMenu* file = form().findChild<QMenu*>("mnfile");
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_N);
        QTRY_VERIFY(!file->isVisible());
        QCOMPARE(values(), QStringList(7, QString()));
        QVERIFY(boxes.seen.isEmpty());
    }

    // "?" runs at once from the menu bar, with no drop-down, every time.
    void aboutByMouse()
    {
        MessageBoxes boxes;
        const QRect title = form().menuBar()->actionGeometry(action("about"));
        QTest::mouseClick(form().menuBar(), Qt::LeftButton, {}, title.center());
        QTest::mouseClick(form().menuBar(), Qt::LeftButton, {}, title.center());
        QCOMPARE(boxes.texts(), (QStringList{kAboutText, kAboutText}));
        for (const SeenBox& b : boxes.seen) {
            QCOMPARE(b.title, QStringLiteral("Tarvole"));
            QCOMPARE(b.icon, QMessageBox::NoIcon);
            QCOMPARE(b.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }

    // While the real about box is open the window takes no commands.
    void aboutBlocksTheShortcuts()
    {
        fillWithComma();
        const QStringList before = values();
        bool sawBox = false;
        bool stillOpen = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            sawBox = mb->text() == kAboutText;
            press(Qt::Key_F5);
            press(Qt::Key_F12);
            press(Qt::Key_Q, Qt::ControlModifier);
            stillOpen = mb->isVisible() && form().isVisible();
            QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
        });
        action("about")->trigger();
        QVERIFY(sawBox);
        QVERIFY(stillOpen);
        QCOMPARE(values(), before);
        QVERIFY(form().isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
