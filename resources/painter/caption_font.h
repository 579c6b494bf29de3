#pragma once

#include <QImage>
#include <QString>

// A small upright sans-serif bitmap font for the caption boxes: 1-pixel
// strokes, ascenders 7 pixels high, x-height 5, descenders 2, letters one
// pixel apart. It holds the lower-case letters the captions use, the
// apostrophe and the space.

// Width in pixels of a text set in the font, from the left edge of its
// first letter to the right edge of its last.
int captionTextWidth(const QString& text);

// Sets a text with its left edge at x; baseline is the row on which the
// letters stand (the lowest row of a letter without descender).
void drawCaptionText(QImage& image, int x, int baseline, const QString& text, QRgb colour);
