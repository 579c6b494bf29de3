#include "resources/painter/calculator_panel.h"

#include "resources/painter/font_files.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kBlack = qRgb(0x00, 0x00, 0x00);
const QRgb kPanelYellow = qRgb(0xFF, 0xFF, 0xE0);

// The instruction panel: pale yellow at x 405-623, y 12-125, no outline.
const QRect kPanel(QPoint(405, 12), QPoint(623, 125));
constexpr int kStripLeft = 621; // the soft right edge lies in columns 621-623

// Shades between the panel's yellow and white, by letter.
QRgb paleShade(char code)
{
    switch (code) {
    case 'Y': return kPanelYellow;
    case 'a': return qRgb(0xFF, 0xFF, 0xE6);
    case 'b': return qRgb(0xFF, 0xFF, 0xEC);
    case 'c': return qRgb(0xFF, 0xFF, 0xF2);
    case 'd': return qRgb(0xFF, 0xFF, 0xF6);
    case 'e': return qRgb(0xFF, 0xFF, 0xFA);
    case 'f': return qRgb(0xFF, 0xFF, 0xFD);
    default: return kWhite;
    }
}

// Columns 621-623 of one panel row: the right edge wavers between x 620 and
// x 623 and fades into white where it steps. On the top row the panel ends
// at x 620, so the strip beside the covering label starts on row 13.
const char* edgeOfRow(int y)
{
    struct Band {
        int first;
        int last;
        const char* cells;
    };
    static constexpr Band kBands[] = {
        {13, 29, "Y.."}, {30, 30, "Yd."}, {31, 31, "Ya."}, {32, 43, "YY."}, {44, 44, "YYd"},
        {45, 45, "YYa"}, {46, 61, "YYY"}, {62, 62, "YYb"}, {63, 63, "Ybd"}, {64, 64, "bd."},
        {65, 65, "df."}, {66, 68, "e.."}, {69, 71, "f.."}, {72, 75, "e.."}, {76, 79, "f.."},
        {80, 80, "d.."}, {81, 81, "c.."}, {82, 82, "b.."}, {83, 86, "Y.."}, {87, 87, "Yd."},
        {88, 88, "Ya."}, {89, 93, "YY."}, {94, 94, "YYd"}, {95, 95, "YYa"}, {96, 125, "YYY"},
    };
    for (const Band& band : kBands)
        if (y >= band.first && y <= band.last)
            return band.cells;
    return "...";
}

void paintPanel(QImage& image)
{
    for (int y = kPanel.top(); y <= kPanel.bottom(); ++y) {
        for (int x = kPanel.left(); x < kStripLeft; ++x)
            image.setPixel(x, y, kPanelYellow);
        const char* cells = edgeOfRow(y);
        for (int k = 0; k < 3; ++k)
            image.setPixel(kStripLeft + k, y, paleShade(cells[k]));
    }
    // A faint near-white notch in the top and in the bottom edge.
    static constexpr char kOuter[] = "cdeeffffeedc";
    for (int k = 0; k < 12; ++k) {
        image.setPixel(497 + k, kPanel.top(), paleShade(kOuter[k]));
        image.setPixel(497 + k, kPanel.bottom(), paleShade(kOuter[k]));
    }
    for (int x = 500; x <= 505; ++x) {
        image.setPixel(x, kPanel.top() + 1, paleShade('a'));
        image.setPixel(x, kPanel.bottom() - 1, paleShade('a'));
    }
}

// The five lines of instructions, heavy bold italic, centred on x 514, with
// baselines 20 rows apart from row 26. The glyphs are rendered smooth and
// unhinted on a layer of their own, cut to pure black where they cover more
// than half a pixel (capitals and ascenders 10 rows, x-height 7, descenders
// 3), and widened by one pixel to the right for strokes about 3 pixels wide.
bool paintInstructions(QImage& image)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kBoldItalicSansFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;
    QFont font(families.first());
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    font.setStyle(QFont::StyleItalic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5); // room for the widening
    // The face actually matched must be the bold italic file loaded above,
    // not another installed face of the same family.
    const QFontInfo matched(font);
    if (matched.family() != families.first() || !matched.bold() || !matched.italic())
        return false;
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));

    const char* lines[] = {
        "Digita  nella casella",      "corrispondente la misura del", "lato di base o quella",
        "dell'altezza della morvena", "desiderata e premi <INVIO>",
    };
    QImage layer(image.size(), QImage::Format_RGB32);
    layer.fill(kWhite);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kBlack));
    const QFontMetrics metrics(font);
    int baseline = 26;
    for (const char* line : lines) {
        const QString text = QString::fromUtf8(line);
        const int x = 514 - (metrics.horizontalAdvance(text) + 1) / 2;
        // Qt's baseline is the lower edge of the row the letters stand on.
        painter.drawText(QPoint(x, baseline + 1), text);
        baseline += 20;
    }
    painter.end();
    QFontDatabase::removeApplicationFont(id);

    for (int y = kPanel.top(); y <= kPanel.bottom(); ++y)
        for (int x = kPanel.left(); x <= kPanel.right(); ++x)
            if (qGray(layer.pixel(x, y)) < 120 || qGray(layer.pixel(x - 1, y)) < 120)
                image.setPixel(x, y, kBlack);
    return true;
}

} // namespace

bool paintInstructionPanel(QImage& image)
{
    paintPanel(image);
    return paintInstructions(image);
}
