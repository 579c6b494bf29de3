#include "message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace tarvole::platform {

void messageBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Give the keyboard back to the window the box came from, so the caret is
    // where it was, whatever the window manager does (or without one).
    if (parent)
        parent->window()->activateWindow();
}

} // namespace tarvole::platform
