/*
 * Paints a widget with its palette's Window colour, then draws the set pixmap unscaled from its
 * top-left corner; with no pixmap, only the colour shows.
 */
#include "platform/background_picture.h"

#include <QPainter>

namespace tarvole::platform {

BackgroundPicture::BackgroundPicture(QWidget* parent) : QWidget(parent)
{
    // Qt fills the Window colour before each paintEvent, so the colour shows around the picture or
    // alone.
    setAutoFillBackground(true);
}

void BackgroundPicture::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void BackgroundPicture::setBackgroundColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

// A null pixmap skips drawing, leaving just the auto-filled colour.
void BackgroundPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace tarvole::platform
