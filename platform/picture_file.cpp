#include "platform/picture_file.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <limits>
#include <memory>
#include <optional>

namespace tarvole::platform {

namespace {

constexpr qsizetype kBmpFileHeaderSize = 14;
constexpr qsizetype kBmpInfoHeaderSize = 40;
constexpr quint32 kNoCompression = 0;

quint16 readU16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 readU32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}

qint32 readI32(const uchar* p)
{
    return qFromLittleEndian<qint32>(p);
}

// Whether the 40-byte bitmap header at h describes one plane of the given
// depth, uncompressed.
bool isPlainInfoHeader(const uchar* h, quint16 bitsPerPixel)
{
    return readU32(h) == kBmpInfoHeaderSize && readU16(h + 12) == 1
           && readU16(h + 14) == bitsPerPixel && readU32(h + 16) == kNoCompression;
}

// One row of 3-byte blue, green, red pixels to opaque 0xffRRGGBB pixels.
// Four pixels at a time: their 12 bytes are read as one 8-byte and one 4-byte
// little-endian word and spread into two 8-byte words of two pixels each. The
// last pixels of the row are read byte by byte, so no read leaves the row.
void bgrRowToRgb32(const uchar* in, QRgb* out, qsizetype width)
{
    constexpr quint64 kOpaque = 0xff000000ff000000u;
    qsizetype x = 0;
    for (; x + 4 <= width; x += 4, in += 12) {
        const quint64 a = qFromLittleEndian<quint64>(in);
        const quint64 b = qFromLittleEndian<quint32>(in + 8);
        // Pixels 0 and 1 are bytes 0-2 and 3-5 of a; pixel 2 is bytes 6-7 of
        // a and byte 0 of b; pixel 3 is bytes 1-3 of b.
        const quint64 first = (a & 0xffffff) | ((a << 8) & 0xffffff00000000u) | kOpaque;
        const quint64 second =
            (a >> 48) | ((b & 0xff) << 16) | ((b << 24) & 0xffffff00000000u) | kOpaque;
        qToLittleEndian(first, out + x);
        qToLittleEndian(second, out + x + 2);
    }
    for (; x < width; ++x, in += 3)
        out[x] = qRgb(in[2], in[1], in[0]);
}

// The bytes of a file or of a compiled-in resource: mapped where the file
// allows it (an uncompressed resource is mapped in place), read otherwise.
class FileBytes
{
public:
    explicit FileBytes(const QString& fileName) : file_(fileName)
    {
        if (!file_.open(QIODevice::ReadOnly))
            return;
        const qint64 size = file_.size();
        if (size <= 0)
            return;
        if (const uchar* mapped = file_.map(0, size)) {
            bytes_ = QByteArrayView(mapped, size);
            return;
        }
        copy_ = file_.readAll();
        bytes_ = copy_;
    }

    QByteArrayView bytes() const { return bytes_; }

private:
    QFile file_;
    QByteArray copy_;
    QByteArrayView bytes_;
};

// Where the pixel rows of an uncompressed BMP lie in its bytes.
struct BmpPixels {
    const uchar* first = nullptr; // the first row stored
    int width = 0;
    int height = 0;
    bool topDown = false; // a negative height in the header: the top row comes first
    qsizetype stride = 0;
    qint32 xPerMetre = 0;
    qint32 yPerMetre = 0;
};

// The pixel rows of data when it is an uncompressed BMP of the given depth
// whose rows all lie within the data; nothing otherwise.
std::optional<BmpPixels> findBmpPixels(QByteArrayView data, quint16 bitsPerPixel)
{
    const qsizetype size = data.size();
    if (size < kBmpFileHeaderSize + kBmpInfoHeaderSize)
        return {};
    const auto* d = reinterpret_cast<const uchar*>(data.data());
    if (d[0] != 'B' || d[1] != 'M')
        return {};
    const uchar* h = d + kBmpFileHeaderSize;
    if (!isPlainInfoHeader(h, bitsPerPixel))
        return {};
    const qint32 width = readI32(h + 4);
    const qint32 storedHeight = readI32(h + 8);
    if (width <= 0 || storedHeight == 0 || storedHeight == std::numeric_limits<qint32>::min())
        return {};
    const qint32 height = storedHeight < 0 ? -storedHeight : storedHeight;
    const quint32 pixelsOffset = readU32(d + 10);
    // Rows are padded to whole 4-byte words.
    const qsizetype stride = (qsizetype(width) * (bitsPerPixel / 8) + 3) & ~qsizetype(3);
    if (pixelsOffset < kBmpFileHeaderSize + kBmpInfoHeaderSize || pixelsOffset > quint64(size)
        || (size - qsizetype(pixelsOffset)) / stride < height)
        return {};
    return BmpPixels{.first = d + pixelsOffset,
                     .width = width,
                     .height = height,
                     .topDown = storedHeight < 0,
                     .stride = stride,
                     .xPerMetre = readI32(h + 24),
                     .yPerMetre = readI32(h + 28)};
}

// Whether the fourth byte of each of `count` 4-byte pixels is 255. The pixels
// are ANDed together, with no early exit, into four words of two pixels each,
// eight pixels a step, so that the check over a whole picture stays a fast
// run of loads; the last pixels go one by one.
bool allOpaque(const uchar* pixels, qsizetype count)
{
    quint64 words[4] = {~quint64(0), ~quint64(0), ~quint64(0), ~quint64(0)};
    qsizetype i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int k = 0; k < 4; ++k)
            words[k] &= qFromLittleEndian<quint64>(pixels + 4 * i + 8 * k);
    }
    quint64 all = words[0] & words[1] & words[2] & words[3];
    for (; i < count; ++i)
        all &= qFromLittleEndian<quint32>(pixels + 4 * i) | 0xff000000'00000000u;
    constexpr quint64 kOpaque = 0xff000000'ff000000u;
    return (all & kOpaque) == kOpaque;
}

// The pixels of data when it is exactly an uncompressed 32-bit BMP with
// top-down rows (a negative height) and every pixel opaque; nothing otherwise.
std::optional<BmpPixels> findBmp32(QByteArrayView data)
{
    const std::optional<BmpPixels> pixels = findBmpPixels(data, 32);
    if (!pixels || !pixels->topDown
        || !allOpaque(pixels->first, qsizetype(pixels->width) * pixels->height))
        return {};
    return pixels;
}

// The BMP's own resolution, where it gives one.
void takeResolution(QImage& image, const BmpPixels& pixels)
{
    if (pixels.xPerMetre > 0)
        image.setDotsPerMeterX(pixels.xPerMetre);
    if (pixels.yPerMetre > 0)
        image.setDotsPerMeterY(pixels.yPerMetre);
}

// A 32-bit BMP's pixels copied into an image of their own.
QImage copyBmp32(const BmpPixels& pixels)
{
    QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const uchar* in = pixels.first;
    for (int y = 0; y < pixels.height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width; ++x, in += 4)
            out[x] = qFromLittleEndian<quint32>(in);
    }
    takeResolution(image, pixels);
    return image;
}

// A 32-bit BMP's pixels shown where they lie: their bytes, blue, green, red
// and 255, are the very words of a QImage::Format_RGB32 image on a
// little-endian machine. The image takes the file with it and lets it go when
// its last copy goes. Null where the pixels are not aligned for 32-bit words
// or the machine is big-endian.
QImage bmp32InPlace(std::unique_ptr<FileBytes>& file, const BmpPixels& pixels)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian
        || quintptr(pixels.first) % alignof(QRgb) != 0)
        return {};
    FileBytes* owner = file.get();
    QImage image(
        pixels.first, pixels.width, pixels.height, qsizetype(pixels.width) * 4,
        QImage::Format_RGB32, [](void* bytes) { delete static_cast<FileBytes*>(bytes); }, owner);
    if (image.isNull())
        return {};
    file.release();
    takeResolution(image, pixels);
    return image;
}

// The picture of a file in one of the forms read directly, or a null image.
QImage decodeDirectly(const QString& fileName)
{
    auto file = std::make_unique<FileBytes>(fileName);
    const QByteArrayView bytes = file->bytes();
    if (const std::optional<BmpPixels> pixels = findBmp32(bytes)) {
        QImage image = bmp32InPlace(file, *pixels);
        return image.isNull() ? copyBmp32(*pixels) : image;
    }
    QImage image = decodeBmp24(bytes);
    if (image.isNull())
        image = decodeIcon8(bytes);
    return image;
}

} // namespace

QImage decodeBmp24(QByteArrayView data)
{
    // Only bottom-up rows (a positive height).
    const std::optional<BmpPixels> pixels = findBmpPixels(data, 24);
    if (!pixels || pixels->topDown)
        return {};

    QImage image(pixels->width, pixels->height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    uchar* const bits = image.bits();
    const qsizetype outStride = image.bytesPerLine();
    const uchar* row = pixels->first;
    for (qsizetype y = pixels->height - 1; y >= 0; --y, row += pixels->stride)
        bgrRowToRgb32(row, reinterpret_cast<QRgb*>(bits + y * outStride), pixels->width);
    takeResolution(image, *pixels);
    return image;
}

QImage decodeBmp32(QByteArrayView data)
{
    const std::optional<BmpPixels> pixels = findBmp32(data);
    return pixels ? copyBmp32(*pixels) : QImage();
}

QImage decodeIcon8(QByteArrayView data)
{
    constexpr qsizetype kIconHeaderSize = 6;
    constexpr qsizetype kEntrySize = 16;
    constexpr qsizetype kColours = 256;
    const qsizetype size = data.size();
    if (size < kIconHeaderSize + kEntrySize)
        return {};
    const auto* d = reinterpret_cast<const uchar*>(data.data());
    // Reserved 0, type 1 (icon), one image.
    if (readU16(d) != 0 || readU16(d + 2) != 1 || readU16(d + 4) != 1)
        return {};
    const uchar* entry = d + kIconHeaderSize;
    const quint32 offset = readU32(entry + 12);
    if (offset > quint64(size) || size - qsizetype(offset) < kBmpInfoHeaderSize)
        return {};
    const uchar* h = d + offset;
    if (!isPlainInfoHeader(h, 8))
        return {};
    // The bitmap's height covers the colour rows and the mask rows.
    const qint32 width = readI32(h + 4);
    const qint32 doubleHeight = readI32(h + 8);
    if (width <= 0 || width > 256 || doubleHeight <= 0 || doubleHeight > 512 || doubleHeight % 2)
        return {};
    const qint32 height = doubleHeight / 2;
    // The directory entry agrees (0 stands for 256), and the palette is full.
    if (entry[0] != (width & 0xff) || entry[1] != (height & 0xff))
        return {};
    const quint32 coloursUsed = readU32(h + 32);
    if (coloursUsed != 0 && coloursUsed != kColours)
        return {};
    const qsizetype stride = (qsizetype(width) + 3) & ~qsizetype(3);
    const qsizetype maskStride = (qsizetype(width) + 31) / 32 * 4;
    const qsizetype needed = kBmpInfoHeaderSize + kColours * 4 + (stride + maskStride) * height;
    if (size - qsizetype(offset) < needed)
        return {};

    const uchar* palette = h + kBmpInfoHeaderSize;
    const uchar* pixels = palette + kColours * 4;
    const uchar* mask = pixels + stride * height;
    // Only an all-clear mask: every pixel opaque.
    for (qsizetype i = 0; i < maskStride * height; ++i) {
        if (mask[i] != 0)
            return {};
    }

    QRgb colours[kColours];
    for (qsizetype i = 0; i < kColours; ++i) {
        const uchar* c = palette + 4 * i;
        colours[i] = qRgb(c[2], c[1], c[0]);
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    uchar* const bits = image.bits();
    const qsizetype outStride = image.bytesPerLine();
    const uchar* row = pixels;
    for (qsizetype y = height - 1; y >= 0; --y, row += stride) {
        auto* out = reinterpret_cast<QRgb*>(bits + y * outStride);
        for (qsizetype x = 0; x < width; ++x)
            out[x] = colours[row[x]];
    }
    return image;
}

QImage readPictureFile(const QString& fileName)
{
    QImage image = decodeDirectly(fileName);
    if (image.isNull())
        image.load(fileName);
    return image;
}

QPixmap readPixmapFile(const QString& fileName)
{
    return QPixmap::fromImage(readPictureFile(fileName));
}

QIcon readIconFile(const QString& fileName)
{
    QImage image = decodeDirectly(fileName);
    if (image.isNull())
        return QIcon(fileName);
    return QIcon(QPixmap::fromImage(std::move(image)));
}

} // namespace tarvole::platform
