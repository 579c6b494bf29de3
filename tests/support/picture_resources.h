#pragma once
// Reading the painted pictures and the icon for the tests of each picture:
// those the program carries as it holds them, in its resources under
// :/images/; the originals of the windows' three pictures from the folder the
// build painted them into.

#include "tests/support/little_endian.h"

#include <QtTest>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>

// The painter's originals of the windows' three pictures,
// form1_background.bmp, explanatory.bmp and start_button.jpg, which the
// program carries only in the form the screen takes.
inline QString paintedOriginal(const char* name)
{
    return QStringLiteral(TARVOLE_IMAGES_DIR "/") + QLatin1String(name);
}

// The bytes of a resource or a file; none when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour of a pixel without its alpha byte.
inline QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// An uncompressed 24-bit bitmap of the given size in the given number of
// bytes: the pixels right after the two headers, rows bottom-up, no palette.
inline void verifyBitmapFile(const QByteArray& data, QSize size, qsizetype bytes)
{
    QCOMPARE(data.size(), bytes);
    QCOMPARE(QImage::fromData(data).size(), size);
    QVERIFY(data.startsWith("BM"));
    QCOMPARE(u32(data, 10), 54u); // pixels right after the headers
    QCOMPARE(u32(data, 14), 40u); // info header
    QCOMPARE(int(u32(data, 18)), size.width());
    QCOMPARE(int(u32(data, 22)), size.height()); // positive: bottom-up
    QCOMPARE(u16(data, 28), quint16(24));        // 3 bytes a pixel
    QCOMPARE(u32(data, 30), 0u);                 // uncompressed
    QCOMPARE(u32(data, 46), 0u);                 // no palette
}
