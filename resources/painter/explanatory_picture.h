#pragma once

#include <QImage>

// Paints the start screen's background: a desert landscape with pyramids and
// a white panel holding six lines of explanatory text. The result is a
// 599 x 480 RGB32 image, identical on every run and every machine.
QImage paintExplanatoryPicture();
