#include "window_services.h"

#include <QApplication>
#include <QWidget>

namespace tarvole::platform {

int runEventLoop(QWidget& startupWindow)
{
    startupWindow.show();
    return QApplication::exec();
}

void showWindow(QWidget& window)
{
    window.show();
    window.activateWindow();
}

void hideWindow(QWidget& window)
{
    window.hide();
}

void endProgram()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        w->hide();
    QCoreApplication::exit(0);
}

} // namespace tarvole::platform
