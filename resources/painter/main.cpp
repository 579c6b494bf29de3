// Paints the program's pictures and icon into a folder given on the command
// line. The build runs it; every run writes the same bytes.

#include "resources/painter/bmp_file.h"
#include "resources/painter/calculator_picture.h"
#include "resources/painter/explanatory_picture.h"
#include "resources/painter/little_endian.h"
#include "resources/painter/program_icon.h"
#include "resources/painter/start_picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "tarvole_painter: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeBmp(const QString& path, const QImage& image, int width, int height)
{
    if (image.isNull()) {
        std::fprintf(stderr,
                     "tarvole_painter: %s: could not be painted (is a font file missing?)\n",
                     qPrintable(path));
        return false;
    }
    if (image.width() != width || image.height() != height) {
        std::fprintf(stderr, "tarvole_painter: %s: painted %d x %d, expected %d x %d\n",
                     qPrintable(path), image.width(), image.height(), width, height);
        return false;
    }
    return writeBytes(path, encodeBmp24(image));
}

// Baseline JPEG at the highest quality; Qt's writer subsamples both colour
// difference planes by two in each direction.
bool writeJpeg(const QString& path, const QImage& image)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(100);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(image)) {
        std::fprintf(stderr, "tarvole_painter: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// The pixels of a file just written, read back with Qt's reader, once more as
// an uncompressed 32-bit BMP with top-down rows: blue, green, red and 255 for
// each pixel, from the top-left one on. These are the words of a
// QImage::Format_RGB32 image, the form the screen takes, so the program shows
// them as they lie in its resources. Two zero bytes after the 54 bytes of
// headers start the pixels at offset 56, a multiple of 4.
bool writeScreenForm(const QString& sourcePath, const QString& path)
{
    const QImage image = QImage(sourcePath).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "tarvole_painter: cannot read back %s\n", qPrintable(sourcePath));
        return false;
    }
    const quint32 pixelsOffset = 14 + 40 + 2;
    const quint32 pixelBytes = quint32(image.width()) * quint32(image.height()) * 4;
    QByteArray out;
    out.reserve(qsizetype(pixelsOffset + pixelBytes));
    out.append("BM", 2);
    putU32(out, pixelsOffset + pixelBytes); // file size
    putU32(out, 0);                         // two reserved words
    putU32(out, pixelsOffset);
    putU32(out, 40); // info header size
    putU32(out, quint32(image.width()));
    putU32(out, quint32(-image.height())); // negative: top-down rows
    putU16(out, 1);                        // planes
    putU16(out, 32);                       // bits per pixel
    putU32(out, 0);                        // no compression
    putU32(out, pixelBytes);
    putU32(out, quint32(image.dotsPerMeterX()));
    putU32(out, quint32(image.dotsPerMeterY()));
    putU32(out, 0); // no palette
    putU32(out, 0);
    putU16(out, 0); // up to the pixels
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            putU32(out, line[x]);
    }
    return writeBytes(path, out);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tarvole_painter OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tarvole_painter: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    const QImage icon = paintProgramIcon();
    const bool ok =
        writeBmp(out.filePath(QStringLiteral("form1_background.bmp")), paintCalculatorPicture(),
                 626, 476)
        && writeBmp(out.filePath(QStringLiteral("explanatory.bmp")), paintExplanatoryPicture(), 599,
                    480)
        && writeJpeg(out.filePath(QStringLiteral("start_button.jpg")), paintStartPicture())
        && writeScreenForm(out.filePath(QStringLiteral("form1_background.bmp")),
                           out.filePath(QStringLiteral("form1_background_rgb32.bmp")))
        && writeScreenForm(out.filePath(QStringLiteral("explanatory.bmp")),
                           out.filePath(QStringLiteral("explanatory_rgb32.bmp")))
        && writeScreenForm(out.filePath(QStringLiteral("start_button.jpg")),
                           out.filePath(QStringLiteral("start_button_rgb32.bmp")))
        && writeBytes(out.filePath(QStringLiteral("tarvole.ico")), encodeIconFile(icon))
        && writeBytes(out.filePath(QStringLiteral("tarvole_icon_image.bin")),
                      encodeIconImage(icon));
    return ok ? 0 : 1;
}
