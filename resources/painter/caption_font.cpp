/*
 * Sets caption text from a table of hand-drawn glyphs. Measuring and drawing step through the text
 * alike, each character's width plus a one-pixel gap, so a width measured first centres the drawn
 * text exactly.
 */
#include "resources/painter/caption_font.h"

#include "resources/painter/bitmap_glyph.h"

namespace {

// Rows from the top of the ascenders (baseline - 6) down to the bottom of the
// descenders (baseline + 2).
using Glyph = BitmapGlyph<9>;
// A glyph's top row lies 6 rows above the baseline, so its seventh row sits on the baseline and
// the last two are descenders.
constexpr int kAscent = 6;

// A glyph's width is its longest row, dots included; 'a' is 4 wide.
constexpr Glyph kGlyphs[] = {
    {'a', {"", "", "###.", "...#", ".###", "#..#", ".###", "", ""}},
    {'b', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "###.", "", ""}},
    {'c', {"", "", ".##", "#..", "#..", "#..", ".##", "", ""}},
    {'d', {"...#", "...#", ".###", "#..#", "#..#", "#..#", ".###", "", ""}},
    {'e', {"", "", ".##.", "#..#", "####", "#...", ".###", "", ""}},
    {'f', {".##", "#..", "###", "#..", "#..", "#..", "#..", "", ""}},
    {'g', {"", "", ".###", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
    {'i', {"", "#", "", "#", "#", "#", "#", "", ""}},
    {'l', {"#", "#", "#", "#", "#", "#", "#", "", ""}},
    {'o', {"", "", ".##.", "#..#", "#..#", "#..#", ".##.", "", ""}},
    {'p', {"", "", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}},
    {'r', {"", "", "#.#", "##.", "#..", "#..", "#..", "", ""}},
    {'s', {"", "", ".###", "#...", ".##.", "...#", "###.", "", ""}},
    {'t', {"", ".#.", "###", ".#.", ".#.", ".#.", "..#", "", ""}},
    {'u', {"", "", "#..#", "#..#", "#..#", "#..#", ".###", "", ""}},
    {'z', {"", "", "####", "..#.", ".#..", "#...", "####", "", ""}},
    {'\'', {"#", "#", "", "", "", "", "", "", ""}},
};

constexpr int kSpaceWidth = 2;

// Null for any character not in the table, the space included.
const Glyph* findGlyph(QChar c)
{
    for (const Glyph& g : kGlyphs)
        if (QChar(g.ch) == c)
            return &g;
    return nullptr;
}

int charWidth(QChar c)
{
    const Glyph* g = findGlyph(c);
    // Characters without a glyph take the space's width of 2.
    return g ? g->width() : kSpaceWidth;
}

} // namespace

int captionTextWidth(const QString& text)
{
    int width = 0;
    for (QChar c : text)
        width += charWidth(c) + 1;
    // For "lo": (1+1) + (4+1) = 7, less the trailing gap gives 6.
    return text.isEmpty() ? 0 : width - 1;
}

void drawCaptionText(QImage& image, int x, int baseline, const QString& text, QRgb colour)
{
    for (QChar c : text) {
        // Characters without a glyph leave a blank and only advance x.
        if (const Glyph* g = findGlyph(c))
            putGlyph(image, *g, x, baseline - kAscent, colour);
        x += charWidth(c) + 1;
    }
}
