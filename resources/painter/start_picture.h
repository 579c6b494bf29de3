#pragma once

#include <QImage>

// The start button: 97 x 40 pixels, a raised button with a black rim, a dark
// line and a light bevel along the top and left, an olive face shading to
// black at the right and the bottom, and the word "INIZIA" in embossed yellow
// capitals.
QImage paintStartPicture();
