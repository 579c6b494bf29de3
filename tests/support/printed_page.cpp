/*
 * Two pixel measures for checking a printed page, rendered back to an image, against the window it
 * shows: the box that holds its ink, and a count of printed pixels that no nearby window colour
 * explains.
 */
#include "tests/support/printed_page.h"

#include <QtGlobal>

namespace tarvole::test {

QRect inkBounds(const QImage& page)
{
    // An empty QRect united with a 1 x 1 rectangle becomes that rectangle, so a page with no ink
    // gives an empty rect; a pixel is ink when any channel is below 235, e.g. (240, 240, 200).
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (qRed(pixel) < 235 || qGreen(pixel) < 235 || qBlue(pixel) < 235)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int pixelsUnlike(const QImage& printed, const QImage& window, int tolerance)
{
    int count = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            // `printed` is read at the window's coordinates, so it must be at least the window's
            // size; the 3 x 3 neighbourhood is clipped at the window's edges. Example: neighbours
            // with red 100 to 200 and tolerance 10 let printed red 205 pass, but 215 counts.
            int low[3] = {255, 255, 255};
            int high[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint around(x + dx, y + dy);
                    if (!window.rect().contains(around))
                        continue;
                    const QRgb pixel = window.pixel(around);
                    const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
                    for (int c = 0; c < 3; ++c) {
                        low[c] = qMin(low[c], channels[c]);
                        high[c] = qMax(high[c], channels[c]);
                    }
                }
            }
            const QRgb pixel = printed.pixel(x, y);
            const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int c = 0; c < 3; ++c) {
                if (channels[c] < low[c] - tolerance || channels[c] > high[c] + tolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

} // namespace tarvole::test
