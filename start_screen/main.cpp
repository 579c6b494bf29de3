#include "picture_file.h"
#include "program.h"
#include "window_services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvole"));
    QApplication::setWindowIcon(tarvole::platform::readIconFile(QStringLiteral(":/images/tarvole.ico")));

    tarvole::Program program;
    return tarvole::platform::runEventLoop(program.startScreen());
}
