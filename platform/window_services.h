#pragma once
// Showing, hiding and ending: the window services the two windows call.

class QWidget;

namespace tarvole::platform {

// Shows the start-up window and runs the event loop until the program ends;
// returns the program's exit status.
int runEventLoop(QWidget& startupWindow);

// Shows `window` without waiting on it: not modal, no owner.
void showWindow(QWidget& window);

// Hides `window`; it stays in existence with its state.
void hideWindow(QWidget& window);

// Ends the program at once with status 0: every window goes away now, so no
// further input reaches a handler, and the event loop stops.
void endProgram();

} // namespace tarvole::platform
