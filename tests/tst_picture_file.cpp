// The direct picture reader: on the program's own pictures and icon it gives
// exactly what Qt's image reader gives; on anything else it gives Qt's answer
// too, and on damaged data it never reads outside the bytes (run under ASan).

#include "platform/picture_file.h"
#include "tests/support/little_endian.h"
#include "tests/support/picture_resources.h"

#include <QtTest>

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRandomGenerator>
#include <QResource>
#include <QTemporaryDir>

using namespace tarvole::platform;

namespace {

QImage qtRead(const QString& fileName)
{
    QImageReader reader(fileName);
    return reader.read();
}

QImage decodeAny(const QByteArray& data)
{
    for (QImage (*decode)(QByteArrayView) : {decodeBmp32, decodeBmp24, decodeIcon8}) {
        QImage image = decode(data);
        if (!image.isNull())
            return image;
    }
    return {};
}

// A copy of `data` with `value` written over its `bytes` bytes (1, 2 or 4) from `at`.
QByteArray patched(QByteArray data, qsizetype at, quint32 value, int bytes)
{
    if (bytes == 1)
        data[at] = char(value);
    else if (bytes == 2)
        putU16(data, at, quint16(value));
    else
        putU32(data, at, value);
    return data;
}

// A BMP as Qt writes it for an opaque image: 24 bits, bottom-up rows.
QByteArray bmpOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(quint32(width * 100 + height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return data;
}

// A 32-bit BMP with top-down rows, as the painter writes the pictures the
// screen takes, its pixels at pixelsOffset; `fourth` is the fourth byte of
// every pixel.
QByteArray bmp32Of(int width, int height, quint32 pixelsOffset = 56, uchar fourth = 0xff)
{
    const quint32 pixelBytes = quint32(width * height * 4);
    QByteArray data(qsizetype(pixelsOffset + pixelBytes), '\0');
    data[0] = 'B';
    data[1] = 'M';
    putU32(data, 2, pixelsOffset + pixelBytes);
    putU32(data, 10, pixelsOffset);
    putU32(data, 14, 40);
    putU32(data, 18, quint32(width));
    putU32(data, 22, quint32(-height));
    putU16(data, 26, 1);
    putU16(data, 28, 32);
    putU32(data, 34, pixelBytes);
    QRandomGenerator random(quint32(width * 10 + height));
    for (quint32 at = pixelsOffset; at < quint32(data.size()); at += 4)
        putU32(data, at, (random.generate() & 0xffffffu) | quint32(fourth) << 24);
    return data;
}

// An icon file of one 8-bit image with a full palette; maskByte fills the
// transparency mask (0: every pixel opaque).
QByteArray iconOf(int width, int height, uchar maskByte)
{
    const int stride = (width + 3) & ~3;
    const int maskStride = (width + 31) / 32 * 4;
    const int imageSize = 40 + 256 * 4 + (stride + maskStride) * height;
    QByteArray data(6 + 16 + imageSize, '\0');
    putU16(data, 2, 1);
    putU16(data, 4, 1);
    data[6] = char(width & 0xff);
    data[7] = char(height & 0xff);
    putU16(data, 6 + 4, 1);
    putU16(data, 6 + 6, 8);
    putU32(data, 6 + 8, quint32(imageSize));
    putU32(data, 6 + 12, 22);
    putU32(data, 22, 40);
    putU32(data, 22 + 4, quint32(width));
    putU32(data, 22 + 8, quint32(2 * height));
    putU16(data, 22 + 12, 1);
    putU16(data, 22 + 14, 8);
    QRandomGenerator random(quint32(width * 1000 + height));
    for (int i = 0; i < 256 * 4; ++i)
        data[62 + i] = char(random.bounded(256));
    const int pixels = 62 + 256 * 4;
    for (int i = 0; i < stride * height; ++i)
        data[pixels + i] = char(random.bounded(256));
    std::fill(data.begin() + pixels + stride * height, data.end(), char(maskByte));
    return data;
}

} // namespace

class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void programPictures_data();
    void programPictures();
    void screenForms_data();
    void screenForms();
    void programIcon();
    void anyData_data();
    void anyData();
};

// clang-format off
void TestPictureFile::programPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("direct");
    QTest::newRow("calculator background") << paintedOriginal("form1_background.bmp") << true;
    QTest::newRow("explanatory picture") << paintedOriginal("explanatory.bmp") << true;
    QTest::newRow("program icon") << QStringLiteral(":/images/tarvole.ico") << true;
    QTest::newRow("start picture") << paintedOriginal("start_button.jpg") << false;
    QTest::newRow("calculator background for the screen")
        << QStringLiteral(":/images/form1_background_rgb32.bmp") << true;
    QTest::newRow("explanatory picture for the screen")
        << QStringLiteral(":/images/explanatory_rgb32.bmp") << true;
    QTest::newRow("start picture for the screen")
        << QStringLiteral(":/images/start_button_rgb32.bmp") << true;
}
// clang-format on

// Each painted picture, the program's own and the originals of the start
// screen's two, read as the windows read pictures, is the one Qt's reader
// gives, pixel for pixel, in the same format and resolution.
void TestPictureFile::programPictures()
{
    QFETCH(QString, name);
    QFETCH(bool, direct);

    const QImage expected = qtRead(name);
    QVERIFY(!expected.isNull());

    const QImage decoded = decodeAny(fileBytes(name));
    QCOMPARE(!decoded.isNull(), direct);
    if (direct)
        QCOMPARE(decoded, expected);

    const QImage read = readPictureFile(name);
    QCOMPARE(read, expected);
    QCOMPARE(read.dotsPerMeterX(), expected.dotsPerMeterX());
    QCOMPARE(read.dotsPerMeterY(), expected.dotsPerMeterY());
    QCOMPARE(readPixmapFile(name).toImage(), QPixmap(name).toImage());
}

// clang-format off
void TestPictureFile::screenForms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    QTest::newRow("calculator background") << QStringLiteral(":/images/form1_background_rgb32.bmp")
                                           << paintedOriginal("form1_background.bmp");
    QTest::newRow("explanatory picture") << QStringLiteral(":/images/explanatory_rgb32.bmp")
                                         << paintedOriginal("explanatory.bmp");
    QTest::newRow("start picture") << QStringLiteral(":/images/start_button_rgb32.bmp")
                                   << paintedOriginal("start_button.jpg");
}
// clang-format on

// The windows' pictures, stored in the form the screen takes, hold the
// very pixels Qt decodes from the painted BMPs and JPEG, and are shown from
// where they lie in the program: neither converted nor copied.
void TestPictureFile::screenForms()
{
    QFETCH(QString, name);
    QFETCH(QString, source);

    const QImage expected = qtRead(source).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!expected.isNull());
    const QImage read = readPictureFile(name);
    QCOMPARE(read.format(), QImage::Format_RGB32);
    QCOMPARE(read, expected);

    const QResource resource(name);
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    QCOMPARE(read.constBits(), resource.data() + 56);

    // Where the screen takes this format, the pixmap shows the same bytes.
    const QPixmap pixmap = readPixmapFile(name);
    QCOMPARE(pixmap.toImage(), expected);
    if (QPixmap(1, 1).toImage().format() == QImage::Format_RGB32)
        QCOMPARE(pixmap.toImage().constBits(), resource.data() + 56);
}

// The window icon built from the direct reader offers the same sizes and the
// same pixels as the icon Qt builds from the file.
void TestPictureFile::programIcon()
{
    const QString name = QStringLiteral(":/images/tarvole.ico");
    const QIcon expected(name);
    const QIcon icon = readIconFile(name);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    for (const int side : {16, 32, 48})
        QCOMPARE(icon.pixmap(side).toImage(), expected.pixmap(side).toImage());
}

// clang-format off
void TestPictureFile::anyData_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("direct");

    const QByteArray bmp = fileBytes(paintedOriginal("explanatory.bmp"));
    const QByteArray ico = fileBytes(QStringLiteral(":/images/tarvole.ico"));
    QVERIFY(bmp.size() > 54 && ico.size() > 62);
    const auto bmpWith = [&](qsizetype at, quint32 value, int bytes) {
        return patched(bmp, at, value, bytes);
    };
    const auto icoWith = [&](qsizetype at, quint32 value, int bytes) {
        return patched(ico, at, value, bytes);
    };

    // Small BMPs of every row padding, the one-pixel row included.
    for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(4, 1), QSize(5, 4)}) {
        QTest::addRow("bmp %dx%d", size.width(), size.height())
            << QStringLiteral("bmp") << bmpOf(size.width(), size.height()) << true;
    }
    // 32-bit BMPs of fewer and more than the eight pixels checked at a time,
    // pixels at an odd offset (not aligned: copied), and every way of not
    // being exactly the form the screen takes.
    for (const QSize size : {QSize(1, 1), QSize(2, 5), QSize(9, 3), QSize(16, 2)}) {
        QTest::addRow("bmp32 %dx%d", size.width(), size.height())
            << QStringLiteral("bmp") << bmp32Of(size.width(), size.height()) << true;
    }
    QTest::newRow("bmp32 pixels at an odd offset") << QStringLiteral("bmp") << bmp32Of(9, 3, 57) << true;
    const QByteArray bmp32 = bmp32Of(9, 3);
    const auto bmp32With = [&](qsizetype at, quint32 value, int bytes) {
        return patched(bmp32, at, value, bytes);
    };
    QTest::newRow("bmp32 no pixel opaque") << QStringLiteral("bmp") << bmp32Of(9, 3, 56, 0) << false;
    QTest::newRow("bmp32 first pixel not opaque") << QStringLiteral("bmp") << bmp32With(56 + 3, 0xfe, 1) << false;
    QTest::newRow("bmp32 last pixel not opaque")
        << QStringLiteral("bmp") << bmp32With(bmp32.size() - 1, 0, 1) << false;
    QTest::newRow("bmp32 one byte short") << QStringLiteral("bmp") << bmp32.chopped(1) << false;
    QTest::newRow("bmp32 bottom-up") << QStringLiteral("bmp") << bmp32With(22, 3, 4) << false;
    QTest::newRow("bmp32 most negative height")
        << QStringLiteral("bmp") << bmp32With(22, 0x80000000u, 4) << false;
    QTest::newRow("bmp32 huge width") << QStringLiteral("bmp") << bmp32With(18, 0x7fffffff, 4) << false;
    QTest::newRow("bmp32 huge height") << QStringLiteral("bmp") << bmp32With(22, quint32(-0x7fffffff), 4) << false;
    QTest::newRow("bmp32 bit fields") << QStringLiteral("bmp") << bmp32With(30, 3, 4) << false;
    QTest::newRow("bmp32 pixels past the end") << QStringLiteral("bmp") << bmp32With(10, 0xffffffff, 4) << false;
    QTest::newRow("bmp32 pixels in the header") << QStringLiteral("bmp") << bmp32With(10, 50, 4) << false;

    QTest::newRow("icon 3x5") << QStringLiteral("ico") << iconOf(3, 5, 0) << true;
    QTest::newRow("icon 33x2") << QStringLiteral("ico") << iconOf(33, 2, 0) << true;

    QTest::newRow("empty") << QStringLiteral("bmp") << QByteArray() << false;
    QTest::newRow("bmp headers only") << QStringLiteral("bmp") << bmp.left(54) << false;
    QTest::newRow("bmp one byte short") << QStringLiteral("bmp") << bmp.chopped(1) << false;
    QTest::newRow("bmp half") << QStringLiteral("bmp") << bmp.left(bmp.size() / 2) << false;
    QTest::newRow("bmp wrong magic") << QStringLiteral("bmp") << bmpWith(0, 'B' | 'X' << 8, 2) << false;
    QTest::newRow("bmp 32 bits") << QStringLiteral("bmp") << bmpWith(28, 32, 2) << false;
    QTest::newRow("bmp 8 bits") << QStringLiteral("bmp") << bmpWith(28, 8, 2) << false;
    QTest::newRow("bmp run-length") << QStringLiteral("bmp") << bmpWith(30, 1, 4) << false;
    QTest::newRow("bmp bit fields") << QStringLiteral("bmp") << bmpWith(30, 3, 4) << false;
    QTest::newRow("bmp two planes") << QStringLiteral("bmp") << bmpWith(26, 2, 2) << false;
    QTest::newRow("bmp top-down") << QStringLiteral("bmp") << bmpWith(22, quint32(-480), 4) << false;
    QTest::newRow("bmp zero width") << QStringLiteral("bmp") << bmpWith(18, 0, 4) << false;
    QTest::newRow("bmp huge width") << QStringLiteral("bmp") << bmpWith(18, 0x7fffffff, 4) << false;
    QTest::newRow("bmp huge height") << QStringLiteral("bmp") << bmpWith(22, 0x7fffffff, 4) << false;
    QTest::newRow("bmp pixels past the end") << QStringLiteral("bmp") << bmpWith(10, 0xffffffff, 4) << false;
    QTest::newRow("bmp pixels in the header") << QStringLiteral("bmp") << bmpWith(10, 20, 4) << false;
    QTest::newRow("bmp old header size") << QStringLiteral("bmp") << bmpWith(14, 12, 4) << false;

    QTest::newRow("icon one byte short") << QStringLiteral("ico") << ico.chopped(1) << false;
    QTest::newRow("icon directory only") << QStringLiteral("ico") << ico.left(22) << false;
    QTest::newRow("icon two images") << QStringLiteral("ico") << icoWith(4, 2, 2) << false;
    QTest::newRow("icon 4 bits") << QStringLiteral("ico") << icoWith(22 + 14, 4, 2) << false;
    QTest::newRow("icon 24 bits") << QStringLiteral("ico") << icoWith(22 + 14, 24, 2) << false;
    QTest::newRow("icon 16 colours") << QStringLiteral("ico") << icoWith(22 + 32, 16, 4) << false;
    QTest::newRow("icon image past the end") << QStringLiteral("ico") << icoWith(6 + 12, 0xffffffff, 4) << false;
    QTest::newRow("icon zero width") << QStringLiteral("ico") << icoWith(22 + 4, 0, 4) << false;
    QTest::newRow("icon huge width") << QStringLiteral("ico") << icoWith(22 + 4, 0x7fffffff, 4) << false;
    QTest::newRow("icon odd double height") << QStringLiteral("ico") << icoWith(22 + 8, 63, 4) << false;
    QTest::newRow("icon directory disagrees") << QStringLiteral("ico") << icoWith(6, 16, 1) << false;
    QTest::newRow("icon transparent pixels") << QStringLiteral("ico") << iconOf(3, 5, 0x40) << false;
    QTest::newRow("icon all transparent") << QStringLiteral("ico") << iconOf(32, 32, 0xff) << false;

    QRandomGenerator random(7);
    QByteArray garbage(4096, '\0');
    random.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    QTest::newRow("garbage") << QStringLiteral("bmp") << garbage << false;
    QTest::newRow("garbage after a bmp magic") << QStringLiteral("bmp") << QByteArray("BM" + garbage) << false;
    QTest::newRow("garbage after an icon header")
        << QStringLiteral("ico") << QByteArray(ico.left(6) + garbage) << false;
}
// clang-format on

// The direct decoders take exactly our own forms, and give Qt's image for
// them; for everything else the reader gives Qt's answer, null or not.
void TestPictureFile::anyData()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, data);
    QFETCH(bool, direct);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.") + suffix);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
    file.close();

    const QImage expected = qtRead(path);
    const QImage decoded = decodeAny(data);
    QCOMPARE(!decoded.isNull(), direct);
    if (direct)
        QCOMPARE(decoded, expected);
    QCOMPARE(readPictureFile(path), expected);
}

QTEST_MAIN(TestPictureFile)
#include "tst_picture_file.moc"
