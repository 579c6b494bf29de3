// The character code that a key carries into the text box's key-press
// handler, for the keys the calculator window cares about and for keys that
// carry none.
#include "platform/text_box.h"

#include <QKeyEvent>
#include <QtTest>

class TestTextBox : public QObject
{
    Q_OBJECT

private slots:
    // clang-format off
    void keyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code"); // -1: the key carries none

        // A printable key is expected to yield its ASCII value: 5 gives 53, the comma 44.
        QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << 53;
        QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << "," << 44;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "\x1b" << 27;
        // Ctrl plus a letter is expected to yield its control code, V giving 22, whether the
        // event's text is the letter or already the control character.
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "v" << 22;
        QTest::newRow("Ctrl+V from X11") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << 22;
        // Tab, Delete and Alt+F carry text but are still expected to yield no code.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "\t" << -1;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "" << -1;
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "" << -1;
        QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << "" << -1;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "\x7f" << -1;
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << "f" << -1;
    }
    // clang-format on

    void keyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, code);
        // The event has no native scan code, only key, modifiers and text.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        const auto got = tarvole::platform::keyAsciiOf(event);
        // An empty result maps to -1 so that it compares against the table's code column.
        QCOMPARE(got ? int(*got) : -1, code);
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_text_box.moc"
