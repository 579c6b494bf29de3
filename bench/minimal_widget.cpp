// The yardstick for the start-up benchmark: the least a Qt Widgets program
// does to put a window of the start screen's size on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(597, 479);
    window.show();
    return QApplication::exec();
}
