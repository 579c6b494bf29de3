#include "resources/painter/program_icon.h"

#include "resources/painter/bitmap_glyph.h"
#include "resources/painter/little_endian.h"

#include <cstdlib>

namespace {

constexpr int kSize = 32;
constexpr uchar kBlue = 12;   // palette entry of #0000FF
constexpr uchar kYellow = 11; // palette entry of #FFFF00

// A fixed palette, the same for every icon: the sixteen basic colours,
// a 6 x 6 x 6 colour cube and a ramp of 24 greys.
QList<QRgb> fixedPalette()
{
    QList<QRgb> palette = {
        qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00),
        qRgb(0x80, 0x80, 0x00), qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80),
        qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0), qRgb(0x80, 0x80, 0x80),
        qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
        qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF),
        qRgb(0xFF, 0xFF, 0xFF),
    };
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; i < 24; ++i)
        palette.append(qRgb(8 + 10 * i, 8 + 10 * i, 8 + 10 * i));
    return palette;
}

// Capitals six pixels high, one-pixel strokes.
using Glyph = BitmapGlyph<6>;
constexpr Glyph kT{'T', {"###", ".#.", ".#.", ".#.", ".#.", ".#."}};
constexpr Glyph kA{'A', {".#.", "#.#", "#.#", "###", "#.#", "#.#"}};
constexpr Glyph kR{'R', {"##.", "#.#", "#.#", "##.", "#.#", "#.#"}};
constexpr Glyph kV{'V', {"#.#", "#.#", "#.#", "#.#", "#.#", ".#."}};
constexpr Glyph kO{'O', {".#.", "#.#", "#.#", "#.#", "#.#", ".#."}};
constexpr Glyph kL{'L', {"#.", "#.", "#.", "#.", "#.", "##"}};
constexpr Glyph kE{'E', {"###", "#..", "##.", "#..", "#..", "###"}};

// A one-pixel line between two pixel centres (Bresenham).
void putLine(QImage& icon, int x0, int y0, int x1, int y1)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        icon.setPixel(x0, y0, kYellow);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}
} // namespace

QImage paintProgramIcon()
{
    QImage icon(kSize, kSize, QImage::Format_Indexed8);
    icon.setColorTable(fixedPalette());
    icon.fill(kBlue);

    // The title across rows 2-7, columns 3-27; T and A are set close, as
    // the open top corners of the A leave room under the bar of the T.
    const int top = 2;
    putGlyph(icon, kT, 3, top, kYellow);
    putGlyph(icon, kA, 6, top, kYellow);
    putGlyph(icon, kR, 10, top, kYellow);
    putGlyph(icon, kV, 14, top, kYellow);
    putGlyph(icon, kO, 18, top, kYellow);
    putGlyph(icon, kL, 22, top, kYellow);
    putGlyph(icon, kE, 25, top, kYellow);

    // The solid seen from the front right: the front face, a narrow right
    // face, and the base line.
    const QPoint apex(12, 12);
    const QPoint leftCorner(1, 30);
    const QPoint frontRightCorner(24, 30);
    const QPoint rearCorner(27, 27);
    putLine(icon, apex.x(), apex.y(), leftCorner.x(), leftCorner.y());
    putLine(icon, apex.x(), apex.y(), frontRightCorner.x(), frontRightCorner.y());
    putLine(icon, leftCorner.x(), leftCorner.y(), frontRightCorner.x(), frontRightCorner.y());
    putLine(icon, apex.x(), apex.y(), rearCorner.x(), rearCorner.y());
    putLine(icon, rearCorner.x(), rearCorner.y(), frontRightCorner.x(), frontRightCorner.y());
    return icon;
}

QByteArray encodeIconImage(const QImage& icon)
{
    const QList<QRgb> palette = icon.colorTable();
    const quint32 pixelBytes = kSize * kSize;
    const quint32 maskBytes = kSize * 4;

    QByteArray out;
    putU32(out, 40);
    putU32(out, kSize);
    putU32(out, kSize * 2); // colour image and mask together
    putU16(out, 1);
    putU16(out, 8);
    putU32(out, 0); // no compression
    putU32(out, pixelBytes + maskBytes);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 256);
    putU32(out, 0);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = palette.value(i);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    for (int y = kSize - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char*>(icon.constScanLine(y)), kSize);
    out.append(QByteArray(int(maskBytes), '\0')); // no pixel is transparent
    return out;
}

QByteArray encodeIconFile(const QImage& icon)
{
    const QByteArray image = encodeIconImage(icon);
    QByteArray out;
    putU16(out, 0); // reserved
    putU16(out, 1); // icon
    putU16(out, 1); // one image
    out.append(char(kSize));
    out.append(char(kSize));
    out.append('\0'); // colour count: 0 for 256 colours
    out.append('\0'); // reserved
    putU16(out, 1);   // planes
    putU16(out, 8);   // bits per pixel
    putU32(out, quint32(image.size()));
    putU32(out, 6 + 16); // offset of the image
    out.append(image);
    return out;
}
