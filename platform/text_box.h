#pragma once

#include <QLineEdit>

#include <functional>
#include <optional>

class QKeyEvent;

namespace tarvole::platform {

// The character code a key carries, as the key-press event delivers it: 13 for
// Enter from either keyboard, 8 for Backspace, 27 for Escape, 1-26 for Ctrl+A
// to Ctrl+Z, else the character typed. Nothing for keys without a character
// (Tab and Shift+Tab, which move the focus; arrows, function keys, Delete) and
// for Alt combinations, which belong to the menu.
std::optional<short> keyAsciiOf(const QKeyEvent& event);

// A single-line text box whose key-press handler runs before the key changes
// the text. The handler gets the code by reference; once it returns, the key
// takes its usual effect.
//
// The box has the square, sunken 3-D edge of a bordered label (QFrame's
// WinPanel), drawn the same under every Qt style and whether or not the box has
// the focus; the caret shows which box has it.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    using KeyPressHandler = std::function<void(short& keyAscii)>;

    explicit TextBox(QWidget* parent = nullptr);

    void setKeyPressHandler(KeyPressHandler handler) { onKeyPress_ = std::move(handler); }

    // Replaces the whole text and shows it from its first character, the caret
    // at the start, so a sign and the leading digits stay in view however long
    // the text is.
    void replaceText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeyPressHandler onKeyPress_;
};

} // namespace tarvole::platform
