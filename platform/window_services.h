#pragma once
// Showing a window and ending the program: the two window services whose
// callers rely on more than the one Qt call beneath them.

class QWidget;

namespace tarvole::platform {

// Shows `window` without waiting on it (not modal, no owner) and makes it the
// active window, so that the keyboard goes to it at once, with or without a
// window manager and wherever the mouse pointer is. The hand-over relies on
// this: the window that had the keyboard is hidden right after.
void showWindow(QWidget& window);

// Ends the program at once with status 0: every window goes away now, so no
// further input reaches a handler, and the event loop stops.
void endProgram();

} // namespace tarvole::platform
