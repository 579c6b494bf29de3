/*
 * Wraps Qt calls: showing a window and activating it, or hiding every top-level window before
 * stopping the event loop.
 */
#include "platform/window_services.h"

#include <QApplication>
#include <QWidget>

namespace tarvole::platform {

void showWindow(QWidget& window)
{
    window.show();
    window.activateWindow();
}

void endProgram()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        w->hide();
    QCoreApplication::exit(0);
}

} // namespace tarvole::platform
