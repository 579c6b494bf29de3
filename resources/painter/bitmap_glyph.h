#pragma once

#include <QImage>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

// A letter of a small bitmap font, written as its pixel rows from the top
// down: '#' is a set pixel, any other character a clear one. A row may be
// shorter than the letter is wide, or empty.
template <std::size_t Rows> struct BitmapGlyph {
    char ch;
    std::array<const char*, Rows> rows;

    int width() const
    {
        int width = 0;
        for (const char* row : rows)
            width = std::max(width, int(std::strlen(row)));
        return width;
    }
};

// Sets the letter's pixels with its top-left corner at (left, top). `pixel`
// is a colour, or a palette index on an indexed image.
template <std::size_t Rows>
void putGlyph(QImage& image, const BitmapGlyph<Rows>& glyph, int left, int top, uint pixel)
{
    for (std::size_t row = 0; row < Rows; ++row) {
        const char* bits = glyph.rows[row];
        for (int col = 0; bits[col] != '\0'; ++col)
            if (bits[col] == '#')
                image.setPixel(left + col, top + int(row), pixel);
    }
}
