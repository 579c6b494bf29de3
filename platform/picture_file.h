#pragma once

#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace tarvole::platform {

// Reads the program's pictures and icon at start-up without Qt's image
// plugins. The forms the program ships are read straight from the file's
// bytes (a compiled-in resource is mapped, not copied):
// - an uncompressed 32-bit top-down BMP whose pixels are all opaque (fourth
//   byte 255) becomes a QImage::Format_RGB32 image on the file's own bytes,
//   neither converted nor copied: on a little-endian machine its pixels are
//   already the words of that format, the one the screen takes. The image
//   keeps the file mapped for as long as it lives. (Its pixels are copied
//   where they are not aligned for 32-bit words.)
// - an uncompressed 24-bit bottom-up BMP becomes a QImage::Format_RGB32 image;
// - an icon file with one 8-bit uncompressed image, a full 256-colour palette
//   and an all-clear mask becomes a QImage::Format_ARGB32_Premultiplied image.
// Each gives the very pixels and format Qt's own reader gives for the same
// file. Anything else (another depth, compression, a mask with transparent
// pixels, a header that does not fit the data) goes to Qt's reader, which
// gives a null image for data it cannot read.
QImage readPictureFile(const QString& fileName);

// The picture of readPictureFile() as a pixmap, without copying its pixels;
// a QImage::Format_RGB32 picture is not converted either, where the screen
// takes that format.
QPixmap readPixmapFile(const QString& fileName);

// An icon holding the one picture of readPictureFile().
QIcon readIconFile(const QString& fileName);

// The direct decoders on a file's bytes; each gives an image with pixels of
// its own, a null image for data that is not exactly its form, and never
// reads outside the data.
QImage decodeBmp32(QByteArrayView data);
QImage decodeBmp24(QByteArrayView data);
QImage decodeIcon8(QByteArrayView data);

} // namespace tarvole::platform
