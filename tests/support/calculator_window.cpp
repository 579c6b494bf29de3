/*
 * Helpers that reach the calculator window's controls by object name and drive them with real
 * mouse and key events through QTest. The fixture owns one Form1 at a time: openWindow makes it
 * and closeWindow destroys it. Every other member dereferences that window, so openWindow must
 * come first.
 */
#include "tests/support/calculator_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace tarvole::test {

const QStringList kValueControls{"lat", "sup", "alte", "spi", "altf", "altfu", "latfu"};

QImage imageOf(QWidget& widget)
{
    // Converting to one fixed format lets two grabs be compared pixel for pixel with ==.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Sent to the focus window rather than to a widget, so the event takes the route the window
    // system would give it.
    QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
}

bool CalculatorWindowFixture::openWindow()
{
    form_ = std::make_unique<Form1>();
    form_->show();
    return QTest::qWaitForWindowActive(form_.get());
}

QLineEdit* CalculatorWindowFixture::box(const QString& name) const
{
    return form_->findChild<QLineEdit*>(name);
}

QLabel* CalculatorWindowFixture::label(const QString& name) const
{
    return form_->findChild<QLabel*>(name);
}

QAction* CalculatorWindowFixture::action(const QString& name) const
{
    return form_->findChild<QAction*>(name);
}

QString CalculatorWindowFixture::textOf(const QString& name) const
{
    if (QLineEdit* b = box(name))
        return b->text();
    // Boxes are looked up first, so a name that matches a box never reaches the label lookup.
    return label(name)->text();
}

QStringList CalculatorWindowFixture::values() const
{
    QStringList texts;
    for (const QString& name : kValueControls)
        texts << textOf(name);
    return texts;
}

void CalculatorWindowFixture::clickInto(const QString& name)
{
    QTest::mouseClick(box(name), Qt::LeftButton);
    // The focus change from the click may arrive later, so QTRY_COMPARE retries until it does; on
    // timeout it fails the running test and returns from this function.
    QTRY_COMPARE(QApplication::focusWidget(), box(name));
}

void CalculatorWindowFixture::type(const QString& name, const QString& keys)
{
    // Clicking only when the box lacks focus lets several calls type into the same box one after
    // another.
    if (QApplication::focusWidget() != box(name))
        clickInto(name);
    for (QChar c : keys) {
        // Enter is sent as the Key_Return key; every other character goes as the key events QTest
        // makes for that text.
        if (c == QLatin1Char('\r'))
            QTest::keyClick(box(name), Qt::Key_Return);
        else
            QTest::keyClicks(box(name), QString(c));
    }
}

} // namespace tarvole::test
