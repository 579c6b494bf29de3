#include "clickable_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvole::platform {

ClickablePicture::ClickablePicture(QWidget* parent) : QWidget(parent) {}

void ClickablePicture::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void ClickablePicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void ClickablePicture::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

} // namespace tarvole::platform
