#include "platform/message_box.h"

#include "platform/application_title.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QWidget>

namespace tarvole::platform {

void messageBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle.toString(), text, QMessageBox::Ok,
                    parent);
    box.setWindowModality(Qt::ApplicationModal);
    // Under some platform themes a standard button comes with an icon, a new
    // one for every box. Drawing it puts its pixmap into Qt's pixmap cache under
    // a key that no later box asks for again, and such entries pile up: about
    // 1.8 kB a box. The OK button carries its text only.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
    // Give the keyboard back to the window the box came from, so the caret is
    // where it was, whatever the window manager does (or without one).
    if (parent)
        parent->window()->activateWindow();
}

} // namespace tarvole::platform
