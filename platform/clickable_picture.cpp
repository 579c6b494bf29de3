/*
 * Turns a left-button press followed by a left-button release inside the control's rectangle into
 * one clicked signal. pressed_ carries the press through to the release.
 */
#include "platform/clickable_picture.h"

#include <QMouseEvent>

namespace tarvole::platform {

ClickablePicture::ClickablePicture(QWidget* parent) : BackgroundPicture(parent)
{
    setAutoFillBackground(false);
}

void ClickablePicture::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the rectangle, or one that follows a press of another button, ends the
    // press with no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

} // namespace tarvole::platform
