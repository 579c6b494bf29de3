#include "text_box.h"

#include <QKeyEvent>

namespace tarvole::platform {

std::optional<short> keyAsciiOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    const int key = event.key();

    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return short(13);
    case Qt::Key_Backspace:
        return short(8);
    case Qt::Key_Escape:
        return short(27);
    default:
        break;
    }

    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    if (alt && !ctrl)
        return std::nullopt;
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return short(key - Qt::Key_A + 1);

    const QString text = event.text();
    if (text.isEmpty() || text.at(0) == QChar(0x7f))
        return std::nullopt;
    return static_cast<short>(text.at(0).unicode());
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (onKeyPress_) {
        if (auto code = keyAsciiOf(*event)) {
            short keyAscii = *code;
            onKeyPress_(keyAscii);
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tarvole::platform
