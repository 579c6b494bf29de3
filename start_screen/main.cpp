#include "program.h"
#include "window_services.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvole"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tarvole.ico")));

    tarvole::Program program;
    return tarvole::platform::runEventLoop(program.startScreen());
}
