#pragma once

#include <QByteArray>
#include <QImage>

// The program icon: 32 x 32 pixels, 8 bits a pixel, on a fixed palette of
// 256 colours. Only two palette entries are used: blue for the ground and
// yellow for the title "TARVOLE" and the outline of the solid below it.

// The icon as an indexed image whose colour table is the fixed palette.
QImage paintProgramIcon();

// The icon image in the layout an icon file and an icon resource share:
// a 40-byte bitmap info header (height doubled for colour and mask), the
// 256-entry palette, the pixel rows bottom-up and the all-clear 1-bit mask.
// 2,216 bytes.
QByteArray encodeIconImage(const QImage& icon);

// A complete icon file holding one image: the 6-byte file header, one
// 16-byte directory entry and the image of encodeIconImage(). 2,238 bytes.
QByteArray encodeIconFile(const QImage& icon);
