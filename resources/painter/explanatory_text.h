#pragma once

#include <QImage>

// Paints the pure white text panel of the start screen's picture with its six
// lines of bold black capitals, anti-aliased with pure greys only. The font
// is read from its file, so no installed font can change a pixel.
void paintExplanatoryPanel(QImage& image);
