#include "platform/application_title.h"
#include "platform/picture_file.h"
#include "start_screen/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The window system knows the program by this name: under X11 it is the
    // class of the program's windows, which desktops group and match them by.
    QApplication::setApplicationName(tarvole::platform::kApplicationTitle.toString());
    // The program icon, read once: both windows show the application's icon.
    QApplication::setWindowIcon(
        tarvole::platform::readIconFile(QStringLiteral(":/images/tarvole.ico")));

    tarvole::Program program;
    program.startScreen().show();
    return QApplication::exec();
}
