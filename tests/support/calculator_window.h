#pragma once
// The calculator window for tests that drive it through its real widgets: a
// new window for each test case, shown and active, its controls reached by
// their names. A test class derives from CalculatorWindowFixture beside
// QObject, opens the window in init() and closes it in cleanup().

#include "calculator/form1.h"

#include <QImage>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QWidget;

namespace tarvole::test {

// The seven controls that hold the values, in the order the window writes them.
extern const QStringList kValueControls;

// The pixels of a widget as it paints itself, to tell whether anything on it changed.
QImage imageOf(QWidget& widget);

// A key as the window system delivers it to the active window, so that
// shortcuts and modality behave as for a user.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

class CalculatorWindowFixture
{
protected:
    // Makes a new window, shows it and waits until it is active; false when
    // it never became active.
    [[nodiscard]] bool openWindow();
    void closeWindow() { form_.reset(); }

    Form1& form() const { return *form_; }
    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;
    QAction* action(const QString& name) const;
    // The text of a box or of a label.
    QString textOf(const QString& name) const;
    // The texts of the seven value controls, in kValueControls' order.
    QStringList values() const;

    // Clicks into a box, as the user does before typing.
    void clickInto(const QString& name);
    // Types into a box with real key events, clicking into it first unless it
    // has the focus; "\r" stands for Enter.
    void type(const QString& name, const QString& keys);

private:
    std::unique_ptr<Form1> form_;
};

} // namespace tarvole::test
