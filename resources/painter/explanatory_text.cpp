#include "resources/painter/explanatory_text.h"

#include "resources/painter/font_files.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kPanelLeft = 9;
constexpr int kPanelTop = 347;
constexpr int kPanelRight = 588;
constexpr int kPanelBottom = 437;

constexpr int kTextLeft = 16;       // first inked column of every line
constexpr int kTextRight = 580;     // last inked column of the justified lines
constexpr int kLastLineRight = 442; // last inked column of the closing line
constexpr int kCapHeight = 9;
constexpr std::array<int, 6> kCapTops = {354, 367, 381, 394, 407, 421};

const std::array<const char*, 6> kLines = {
    "SEMBRA CHE LE MORVENE COSTRUITE CON LE STESSE PROPORZIONI DI QUELLE EGIZIE",
    "ABBIANO LA CAPACIT\u00C0 DI CONCENTRARE L\u2019ENERGIA IN UN PRECISO PUNTO (IL "
    "\u201CFUOCO\u201D)",
    "POSTO AD UN TERZO DELL\u2019ALTEZZA DALLA BASE. I CALCOLI DA ESEGUIRE PER PROGETTARNE",
    "UNA DI PROPORZIONI ADATTE ALL\u2019USO CHE SE NE VUOLE FARE SONO UN PO\u2019 COMPLESSI.",
    "QUESTO PROGRAMMA LI ESEGUIR\u00C0 PER VOI: BASTER\u00C0 INSERIRE IL VALORE DESIDERATO PER",
    "L\u2019ALTEZZA O PER IL LATO DI BASE DELLA MORVENA E PREMERE <INVIO>",
};

// One word as outlines in font units, origin at the start of its baseline,
// y growing downwards.
struct Word {
    QPainterPath path;
    double advance = 0;
    double inkLeft = 0;
    double inkRight = 0;
    std::vector<double> graves; // centres of the capitals that carry a grave accent
};

class Typesetter
{
public:
    Typesetter() : font_(QString::fromLatin1(kBoldSansFile), kUnitsPerEm, QFont::PreferNoHinting)
    {
        if (!font_.isValid())
            qFatal("cannot read the font file %s (Debian package fonts-liberation)", kBoldSansFile);
        capUnits_ = glyphPath(QLatin1Char('H')).boundingRect().height();
        space_ = advanceOf(QLatin1Char(' '));
    }

    Word word(const QString& text) const
    {
        Word w;
        double x = 0;
        for (const QChar ch : text) {
            if (ch == QChar(0x00C0)) {
                // The grave accent is drawn by hand, so that it takes exactly
                // the two pixel rows above the capital.
                const QPainterPath a = glyphPath(QLatin1Char('A'));
                w.graves.push_back(x + a.boundingRect().center().x());
                w.path.addPath(a.translated(x, 0));
                x += advanceOf(QLatin1Char('A'));
            } else if (ch == QLatin1Char('Q')) {
                w.path.addPath(shortTail(glyphPath(ch)).translated(x, 0));
                x += advanceOf(ch);
            } else {
                w.path.addPath(glyphPath(ch).translated(x, 0));
                x += advanceOf(ch);
            }
        }
        w.advance = x;
        const QRectF ink = w.path.boundingRect();
        w.inkLeft = ink.left();
        w.inkRight = ink.right();
        return w;
    }

    double capUnits() const { return capUnits_; }
    double space() const { return space_; }

private:
    static constexpr double kUnitsPerEm = 2048.0;

    QPainterPath glyphPath(QChar ch) const
    {
        const QList<quint32> g = font_.glyphIndexesForString(QString(ch));
        if (g.size() != 1 || g.front() == 0)
            qFatal("the font has no glyph for U+%04X", unsigned(ch.unicode()));
        return font_.pathForGlyph(g.front());
    }

    // The face's Q drops its tail well over two pixel rows below the line;
    // the tail is cut off one row below it.
    QPainterPath shortTail(const QPainterPath& q) const
    {
        const QRectF box = q.boundingRect();
        const double oneRow = capUnits_ / kCapHeight;
        QPainterPath keep;
        keep.addRect(
            QRectF(box.left() - 1, box.top() - 1, box.width() + 2, -box.top() + 1 + oneRow));
        return q.intersected(keep);
    }

    double advanceOf(QChar ch) const
    {
        const QList<quint32> g = font_.glyphIndexesForString(QString(ch));
        return font_.advancesForGlyphIndexes(g).front().x();
    }

    QRawFont font_;
    double capUnits_ = 1;
    double space_ = 0;
};

std::vector<Word> wordsOf(const Typesetter& ts, const char* line)
{
    std::vector<Word> words;
    for (const QString& w : QString::fromUtf8(line).split(QLatin1Char(' ')))
        words.push_back(ts.word(w));
    return words;
}

// Width in font units from the first word's ink to the last word's ink when
// the words are set with plain spaces.
double naturalInkWidth(const std::vector<Word>& words, double space)
{
    double x = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        x += words[i].advance + space;
    return x + words.back().inkRight - words.front().inkLeft;
}

// Horizontal positions (pixels) of each word's origin. The first word's ink
// starts on the left margin and the last word's ink ends on the line's right
// margin (the text block's for a justified line, where the spare room is
// shared out between the word spaces). Every word in between starts its ink
// on a whole pixel, which keeps its left stems crisp.
std::vector<double> placeWords(const std::vector<Word>& words, double space, double sx, int right,
                               bool justify)
{
    const std::size_t n = words.size();
    double extra = 0;
    if (justify && n > 1) {
        const double natural = naturalInkWidth(words, space) * sx;
        extra = (right + 1 - kTextLeft - natural) / double(n - 1);
    }
    std::vector<double> origin(n);
    double ideal = kTextLeft - words[0].inkLeft * sx;
    origin[0] = ideal;
    for (std::size_t i = 1; i < n; ++i) {
        ideal += (words[i - 1].advance + space) * sx + extra;
        const double inkLeft = ideal + words[i].inkLeft * sx;
        origin[i] = ideal + std::round(inkLeft) - inkLeft;
    }
    if (n > 1)
        origin[n - 1] = right + 1 - words[n - 1].inkRight * sx;
    return origin;
}

QPainterPath graveAccent(double cx, double capTop)
{
    QPainterPath p;
    p.moveTo(cx - 2.5, capTop - 2.0);
    p.lineTo(cx - 0.6, capTop - 2.0);
    p.lineTo(cx + 1.3, capTop - 0.3);
    p.lineTo(cx - 0.5, capTop - 0.3);
    p.closeSubpath();
    return p;
}

} // namespace

void paintExplanatoryPanel(QImage& image)
{
    const Typesetter ts;
    const double sy = kCapHeight / ts.capUnits();

    std::array<std::vector<Word>, kLines.size()> lines;
    for (std::size_t i = 0; i < kLines.size(); ++i)
        lines[i] = wordsOf(ts, kLines[i]);

    // The face is condensed horizontally so that the closing line, set with
    // plain spaces, ends on its column; the other lines are then justified.
    const double sx = (kLastLineRight + 1 - kTextLeft) / naturalInkWidth(lines.back(), ts.space());

    QImage ink(image.width(), image.height(), QImage::Format_Grayscale8);
    ink.fill(0);
    QPainter p(&ink);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool justify = i + 1 < lines.size();
        const std::vector<double> origin =
            placeWords(lines[i], ts.space(), sx, justify ? kTextRight : kLastLineRight, justify);
        const double baseline = kCapTops[i] + kCapHeight;
        for (std::size_t k = 0; k < lines[i].size(); ++k) {
            QTransform t;
            t.translate(origin[k], baseline);
            t.scale(sx, sy);
            p.drawPath(t.map(lines[i][k].path));
            for (const double g : lines[i][k].graves)
                p.drawPath(graveAccent(origin[k] + g * sx, kCapTops[i]));
        }
    }
    p.end();

    for (int y = kPanelTop; y <= kPanelBottom; ++y) {
        const uchar* coverage = ink.constScanLine(y);
        for (int x = kPanelLeft; x <= kPanelRight; ++x) {
            const int grey = 255 - coverage[x];
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
}
