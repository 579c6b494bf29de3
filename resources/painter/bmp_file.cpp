#include "resources/painter/bmp_file.h"
#include "resources/painter/little_endian.h"

QByteArray encodeBmp24(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    const int rowBytes = (w * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(rowBytes) * quint32(h);
    const quint32 headerBytes = 14 + 40;

    QByteArray out;
    out.reserve(int(headerBytes + pixelBytes));
    out.append("BM", 2);
    putU32(out, headerBytes + pixelBytes); // file size
    putU32(out, 0);                        // two reserved words
    putU32(out, headerBytes);              // offset of the pixels

    putU32(out, 40); // info header size
    putU32(out, quint32(w));
    putU32(out, quint32(h)); // positive: bottom-up rows
    putU16(out, 1);          // planes
    putU16(out, 24);         // bits per pixel
    putU32(out, 0);          // no compression
    putU32(out, pixelBytes);
    putU32(out, 3780); // 96 dots per inch, as pixels per metre
    putU32(out, 3780);
    putU32(out, 0); // no palette
    putU32(out, 0);

    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
        }
        for (int pad = w * 3; pad < rowBytes; ++pad)
            out.append('\0');
    }
    return out;
}
