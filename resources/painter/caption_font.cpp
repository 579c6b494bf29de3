#include "caption_font.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Rows from the top of the ascenders (baseline - 6) down to the bottom of the
// descenders (baseline + 2); '#' is a set pixel.
struct Glyph
{
    char ch;
    std::array<const char *, 9> rows;
};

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

const Glyph *findGlyph(QChar c)
{
    for (const Glyph &g : kGlyphs)
        if (QChar(g.ch) == c)
            return &g;
    return nullptr;
}

int glyphWidth(const Glyph &g)
{
    int width = 0;
    for (const char *row : g.rows)
        width = std::max(width, int(std::strlen(row)));
    return width;
}

int charWidth(QChar c)
{
    const Glyph *g = findGlyph(c);
    return g ? glyphWidth(*g) : kSpaceWidth;
}

} // namespace

int captionTextWidth(const QString &text)
{
    int width = 0;
    for (QChar c : text)
        width += charWidth(c) + 1;
    return text.isEmpty() ? 0 : width - 1;
}

void drawCaptionText(QImage &image, int x, int baseline, const QString &text, QRgb colour)
{
    for (QChar c : text) {
        if (const Glyph *g = findGlyph(c)) {
            for (int row = 0; row < 9; ++row) {
                const char *bits = g->rows[std::size_t(row)];
                for (int col = 0; bits[col] != '\0'; ++col)
                    if (bits[col] == '#')
                        image.setPixel(x + col, baseline - 6 + row, colour);
            }
        }
        x += charWidth(c) + 1;
    }
}
