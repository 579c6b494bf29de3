/*
 * Turns key presses into character codes for an optional handler that runs before QLineEdit sees
 * the key, and paints a fixed sunken edge over a frameless line edit. The base key handling always
 * runs afterwards, and the edge is drawn after the base painting.
 */
#include "platform/text_box.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tarvole::platform {

std::optional<short> keyAsciiOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    const int key = event.key();

    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return std::nullopt;
    case Qt::Key_Return:
    case Qt::Key_Enter: return short(13);
    case Qt::Key_Backspace: return short(8);
    case Qt::Key_Escape: return short(27);
    default: break;
    }

    // Alt alone yields nothing, while Ctrl and Alt together skip the Ctrl-letter case below and
    // fall through to the typed text.
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    if (alt && !ctrl)
        return std::nullopt;
    // Ctrl+letter counts from A: Ctrl+C gives Key_C - Key_A + 1 = 3.
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return short(key - Qt::Key_A + 1);

    const QString text = event.text();
    // Keys such as arrows carry empty text; only the first character counts, and 0x7f yields
    // nothing.
    if (text.isEmpty() || text.at(0) == QChar(0x7f))
        return std::nullopt;
    return static_cast<short>(text.at(0).unicode());
}

namespace {

// The width of the sunken edge, as QFrame draws a WinPanel.
constexpr int kEdgeWidth = 2;

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    // The style's own line-edit frame (rounded under some styles, coloured when
    // focused) is left out; paintEvent draws the edge over a square background.
    setFrame(false);
    setAutoFillBackground(true);
    // The margins keep the text and caret inside the 2-pixel edge that paintEvent draws over the
    // box's outer pixels.
    setTextMargins(kEdgeWidth, kEdgeWidth, kEdgeWidth, kEdgeWidth);
}

void TextBox::replaceText(const QString& text)
{
    setText(text);
    // setText leaves the caret at the end, which would scroll a long text to its tail, so the
    // caret is moved back.
    setCursorPosition(0);
}

void TextBox::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the edge lands on top of its background.
    QLineEdit::paintEvent(event);

    QPainter painter(this);
    QStyleOptionFrame edge;
    edge.initFrom(this);
    edge.rect = rect();
    edge.frameShape = QFrame::WinPanel;
    edge.state |= QStyle::State_Sunken;
    edge.lineWidth = kEdgeWidth;
    edge.midLineWidth = 0;
    style()->drawControl(QStyle::CE_ShapedFrame, &edge, &painter, this);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (onKeyPress_) {
        if (auto code = keyAsciiOf(*event)) {
            short keyAscii = *code;
            onKeyPress_(keyAscii);
        }
    }
    // Runs whether or not a handler is set or the key has a code.
    QLineEdit::keyPressEvent(event);
}

} // namespace tarvole::platform
