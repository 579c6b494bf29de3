// The Windows resource script, compiled with the MinGW resource compiler and
// read back: icon image 30001 and icon group 1 in the neutral language, and
// version block 1 in Italian, and nothing else.

#include "tests/support/little_endian.h"

#include <QtTest>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// One entry read back from a .res file; type, name and language keep -1 unless both the type and
// the name are given as 0xFFFF and a number, so a string-named entry never matches a numeric type
// in find().
struct Resource {
    int type = -1;
    int name = -1;
    int language = -1;
    QByteArray data;
};

// Rounds up to the next multiple of 4 by adding 3 and clearing the two low bits: 22 becomes 24, 24
// stays 24.
qsizetype align4(qsizetype at)
{
    return (at + 3) & ~qsizetype(3);
}

// A .res file is a plain sequence of entries: data size, header size, type
// and name (0xFFFF and a number here), data version, memory flags, language,
// version, characteristics, then the data, each part aligned to 4 bytes.
// The first entry is the empty marker of a 32-bit resource file.
QList<Resource> readRes(const QByteArray& res)
{
    QList<Resource> out;
    qsizetype at = 0;
    // 32 bytes is the smallest header with numeric type and name (4+4+4+4+4+2+2+4+4), so a shorter
    // tail is not read as an entry.
    while (at + 32 <= res.size()) {
        const quint32 dataSize = u32(res, at);
        const quint32 headerSize = u32(res, at + 4);
        Resource r;
        // Type marker at 8 and number at 10, name marker at 12 and number at 14; the language sits
        // after the 4-byte data version and 2-byte memory flags, at 22.
        if (u16(res, at + 8) == 0xFFFF && u16(res, at + 12) == 0xFFFF) {
            r.type = u16(res, at + 10);
            r.name = u16(res, at + 14);
            r.language = u16(res, at + 16 + 6);
        }
        // The header size counts from the entry's start, so the data begins at at + headerSize.
        r.data = res.mid(at + headerSize, dataSize);
        // Drops the empty marker entry that opens the file.
        if (!(dataSize == 0 && r.type == 0))
            out.append(r);
        // The next entry starts on a 4-byte boundary after this entry's data.
        at = align4(at + headerSize + dataSize);
    }
    return out;
}

// One block of a version resource: length, value length, type, key, value,
// children.
struct VersionBlock {
    QString key;
    QByteArray value;
    int valueLength = 0;
    int type = 0;
    QList<VersionBlock> children;
};

// Reads the block starting at at and, recursively, its children; the block's first 16 bits give
// its whole length, children included, which marks where the children end.
VersionBlock readBlock(const QByteArray& data, qsizetype at)
{
    VersionBlock block;
    const qsizetype end = at + u16(data, at);
    block.valueLength = u16(data, at + 2);
    block.type = u16(data, at + 4);
    qsizetype p = at + 6;
    // The key is 16-bit units up to a zero unit.
    while (u16(data, p) != 0) {
        block.key.append(QChar(u16(data, p)));
        p += 2;
    }
    // Skips the zero terminator, then the padding to 4 bytes.
    p = align4(p + 2);
    // For text blocks (type 1) the value length counts 16-bit units, so "Tarvole" plus its
    // terminator is 8 units, 16 bytes; otherwise it counts bytes, as the 4-byte Translation value.
    const qsizetype valueBytes = block.type == 1 ? block.valueLength * 2 : block.valueLength;
    block.value = data.mid(p, valueBytes);
    p = align4(p + valueBytes);
    // Each child's own length field moves p to the next child, again aligned to 4.
    while (p < end) {
        block.children.append(readBlock(data, p));
        p = align4(p + u16(data, p));
    }
    return block;
}

// Reads 16-bit units pairwise, ignoring an odd last byte, and drops trailing zero units so the
// terminator stored with the value does not enter the comparison.
QString utf16Text(const QByteArray& value)
{
    QString text;
    for (qsizetype i = 0; i + 1 < value.size(); i += 2)
        text.append(QChar(u16(value, i)));
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

} // namespace

class TestProgramFileResources : public QObject
{
    Q_OBJECT

private:
    // Filled once by initTestCase and read by every test after it.
    QList<Resource> resources_;

    // Returns the first entry of that type, or a default Resource with -1 fields so the callers'
    // comparisons fail instead of reading nothing.
    Resource find(int type) const
    {
        for (const Resource& r : resources_)
            if (r.type == type)
                return r;
        return {};
    }

private slots:
    void initTestCase()
    {
        // An empty path means no resource compiler was found, so the test fails with a hint rather
        // than running a blank command.
        QVERIFY2(QByteArray(TARVOLE_WINDRES).size() > 0,
                 "x86_64-w64-mingw32-windres is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("tarvole.res"));
        QProcess windres;
        // The images folder is on the include path so the script can name the icon file; -O res
        // asks for the 32-bit .res format that readRes parses.
        windres.start(QStringLiteral(TARVOLE_WINDRES),
                      {QStringLiteral("--preprocessor=" TARVOLE_PREPROCESSOR),
                       QStringLiteral("--preprocessor-arg=-E"),
                       QStringLiteral("--preprocessor-arg=-xc"),
                       QStringLiteral("--preprocessor-arg=-DRC_INVOKED"), QStringLiteral("-I"),
                       QStringLiteral(TARVOLE_IMAGES_DIR), QStringLiteral("-O"),
                       QStringLiteral("res"), QStringLiteral(TARVOLE_RC_FILE), out});
        QVERIFY(windres.waitForFinished(60000));
        QVERIFY2(windres.exitStatus() == QProcess::NormalExit && windres.exitCode() == 0,
                 windres.readAllStandardError().constData());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        resources_ = readRes(file.readAll());
    }

    void onlyTheThreeResources()
    {
        // Three entries after the marker, one of each type.
        QCOMPARE(resources_.size(), 3);
        QSet<int> types;
        for (const Resource& r : resources_)
            types.insert(r.type);
        // 3, 14 and 16 are the Windows icon, icon group and version resource types.
        QCOMPARE(types, QSet<int>({3, 14, 16}));
    }

    // The icon image is the painted one, byte for byte.
    void iconImage()
    {
        const Resource icon = find(3);
        QCOMPARE(icon.name, 30001);
        QCOMPARE(icon.language, 0);
        QFile ico(QStringLiteral(":/images/tarvole.ico"));
        QVERIFY(ico.open(QIODevice::ReadOnly));
        const QByteArray file = ico.readAll();
        // The .ico file starts with a 6-byte header and one 16-byte directory entry, 22 bytes that
        // the resource leaves out; 2216 is the image size the directory gives.
        QCOMPARE(icon.data.size(), 2216);
        QCOMPARE(icon.data, file.mid(22));
    }

    void iconGroup()
    {
        const Resource group = find(14);
        QCOMPARE(group.name, 1);
        QCOMPARE(group.language, 0);
        const QByteArray d = group.data;
        // A 6-byte header and one 14-byte entry, whose last field is the icon's resource number
        // 30001 where the .ico has a file offset.
        QCOMPARE(d.size(), 20);
        QCOMPARE(u16(d, 0), quint16(0));
        QCOMPARE(u16(d, 2), quint16(1)); // icons
        QCOMPARE(u16(d, 4), quint16(1)); // one entry
        QCOMPARE(uchar(d[6]), uchar(32));
        QCOMPARE(uchar(d[7]), uchar(32));
        QCOMPARE(uchar(d[8]), uchar(0)); // colour count
        QCOMPARE(uchar(d[9]), uchar(0));
        QCOMPARE(u16(d, 10), quint16(1)); // planes
        QCOMPARE(u16(d, 12), quint16(8)); // bits per pixel
        QCOMPARE(u32(d, 14), 2216u);
        QCOMPARE(u16(d, 18), quint16(30001));
    }

    void versionBlock()
    {
        const Resource version = find(16);
        QCOMPARE(version.name, 1);
        QCOMPARE(version.language, 0x0410);

        const VersionBlock root = readBlock(version.data, 0);
        QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
        const QByteArray fixed = root.value;
        // The fixed file information is 52 bytes and begins with its signature.
        QCOMPARE(fixed.size(), 52);
        QCOMPARE(u32(fixed, 0), 0xFEEF04BDu);
        // Major version in the high 16 bits and minor in the low: 0x00010000 is 1.0.
        QCOMPARE(u32(fixed, 8), 0x00010000u);  // file version 1.0
        QCOMPARE(u32(fixed, 12), 0u);          // .0.0
        QCOMPARE(u32(fixed, 16), 0x00010000u); // product version 1.0
        QCOMPARE(u32(fixed, 20), 0u);
        QCOMPARE(u32(fixed, 24), 0u); // flags mask
        QCOMPARE(u32(fixed, 28), 0u); // flags
        QCOMPARE(u32(fixed, 32), 4u); // 32-bit Windows
        QCOMPARE(u32(fixed, 36), 1u); // application
        QCOMPARE(u32(fixed, 40), 0u); // subtype
        QCOMPARE(u32(fixed, 44), 0u); // date
        QCOMPARE(u32(fixed, 48), 0u);

        QCOMPARE(root.children.size(), 2);
        const VersionBlock& stringInfo = root.children.at(0);
        const VersionBlock& varInfo = root.children.at(1);
        QCOMPARE(stringInfo.key, QStringLiteral("StringFileInfo"));
        QCOMPARE(stringInfo.children.size(), 1);
        const VersionBlock& table = stringInfo.children.at(0);
        // Italian language 0410 with code page 04B0, the same pair the Translation value carries.
        QCOMPARE(table.key, QStringLiteral("041004B0"));
        const QList<QPair<QString, QString>> expected = {
            {QStringLiteral("ProductName"), QStringLiteral("Tarvole")},
            {QStringLiteral("FileVersion"), QStringLiteral("1.00")},
            {QStringLiteral("ProductVersion"), QStringLiteral("1.00")},
            {QStringLiteral("InternalName"), QStringLiteral("Tarvole")},
            {QStringLiteral("OriginalFilename"), QStringLiteral("Tarvole.exe")},
        };
        QCOMPARE(table.children.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(table.children.at(i).key, expected.at(i).first);
            QCOMPARE(table.children.at(i).type, 1); // text
            QCOMPARE(utf16Text(table.children.at(i).value), expected.at(i).second);
        }

        QCOMPARE(varInfo.key, QStringLiteral("VarFileInfo"));
        QCOMPARE(varInfo.children.size(), 1);
        const VersionBlock& translation = varInfo.children.at(0);
        QCOMPARE(translation.key, QStringLiteral("Translation"));
        QCOMPARE(translation.value.size(), 4);
        // The pair is stored as language, then code page.
        QCOMPARE(u16(translation.value, 0), quint16(0x0410));
        QCOMPARE(u16(translation.value, 2), quint16(0x04B0));
    }
};

QTEST_GUILESS_MAIN(TestProgramFileResources)
#include "tst_program_file_resources.moc"
