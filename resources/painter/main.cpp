// Paints the program's pictures and icon into a folder given on the command
// line. The build runs it; every run writes the same bytes.

#include "bmp_file.h"
#include "calculator_picture.h"
#include "explanatory_picture.h"
#include "program_icon.h"
#include "start_picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "tarvole_painter: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeBmp(const QString &path, const QImage &image, int width, int height)
{
    if (image.isNull()) {
        std::fprintf(stderr, "tarvole_painter: %s: could not be painted (is a font file missing?)\n",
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
bool writeJpeg(const QString &path, const QImage &image)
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

} // namespace

int main(int argc, char *argv[])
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
    const bool ok = writeBmp(out.filePath(QStringLiteral("form1_background.bmp")), paintCalculatorPicture(), 626, 476)
                    && writeBmp(out.filePath(QStringLiteral("explanatory.bmp")), paintExplanatoryPicture(), 599, 480)
                    && writeJpeg(out.filePath(QStringLiteral("start_button.jpg")), paintStartPicture())
                    && writeBytes(out.filePath(QStringLiteral("tarvole.ico")), encodeIconFile(icon))
                    && writeBytes(out.filePath(QStringLiteral("tarvole_icon_image.bin")), encodeIconImage(icon));
    return ok ? 0 : 1;
}
