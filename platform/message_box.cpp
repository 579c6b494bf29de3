#include "message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace tarvole::platform {

void messageBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace tarvole::platform
