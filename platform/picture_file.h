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
// - an uncompressed 24-bit bottom-up BMP becomes a QImage::Format_RGB32 image;
// - an icon file with one 8-bit uncompressed image, a full 256-colour palette
//   and an all-clear mask becomes a QImage::Format_ARGB32_Premultiplied image.
// Both give the very pixels and format Qt's own reader gives for the same
// file. Anything else (another depth, compression, a mask with transparent
// pixels, a header that does not fit the data) goes to Qt's reader, which
// gives a null image for data it cannot read.
QImage readPictureFile(const QString& fileName);

// The picture of readPictureFile() as a pixmap, without copying its pixels.
QPixmap readPixmapFile(const QString& fileName);

// An icon holding the one picture of readPictureFile().
QIcon readIconFile(const QString& fileName);

// The two direct decoders on a file's bytes; each gives a null image for data
// that is not exactly its form, and never reads outside the data.
QImage decodeBmp24(QByteArrayView data);
QImage decodeIcon8(QByteArrayView data);

} // namespace tarvole::platform
