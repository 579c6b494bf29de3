#include "explanatory_picture.h"

#include <QPainter>

QImage paintExplanatoryPicture()
{
    QImage img(599, 480, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 599, 199, QColor(0xC0, 0xBD, 0xBB));
    p.fillRect(0, 199, 599, 281, QColor(0xE7, 0xC1, 0x7B));
    p.fillRect(9, 347, 580, 91, Qt::white);
    p.end();
    return img;
}
