#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an image as an uncompressed 24-bit Windows bitmap: a 14-byte file
// header, a 40-byte info header, then the rows bottom-up, 3 bytes a pixel
// (blue, green, red), each row padded to a multiple of 4 bytes.
QByteArray encodeBmp24(const QImage& image);
