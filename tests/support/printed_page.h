#pragma once
// Comparing a printed page, rendered back to pixels, with the window printed.

#include <QImage>
#include <QRect>

namespace tarvole::test {

// The smallest rectangle holding every pixel that is not near white.
QRect inkBounds(const QImage& page);

// How many pixels of `printed` lie outside the colour range, widened by
// `tolerance`, of the window's pixels at the same place and around it. Where
// the page was resampled, a pixel on the border of two colours mixes them and
// still lies in that range; a missing or different text or field does not.
int pixelsUnlike(const QImage& printed, const QImage& window, int tolerance);

} // namespace tarvole::test
