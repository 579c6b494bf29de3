#include "picture_file.h"
#include "program.h"
#include "window_services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvole"));
    // The program icon, read once: both windows show the application's icon.
    QApplication::setWindowIcon(tarvole::platform::readIconFile(QStringLiteral(":/images/tarvole.ico")));

    tarvole::Program program;
    return tarvole::platform::runEventLoop(program.startScreen());
}
