#include "resources/painter/explanatory_picture.h"

#include "resources/painter/explanatory_canvas.h"
#include "resources/painter/explanatory_parts.h"
#include "resources/painter/explanatory_text.h"

using namespace explanatory;

namespace {

void paintGrain(Canvas& c)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb& p = c.at(x, y);
            // Grain of the print, fine and a little coloured.
            const float lum = 3.0f * white(x, y, 1) + 2.5f * value(x / 1.6f, y / 1.6f, 2);
            // Brush marks: short, mostly horizontal dabs of lighter and darker paint.
            const float brush = 5.0f * fbm(x / 7.0f, y / 2.2f, 2, 9);
            // Uneven pigment drifting between warm and cool.
            const float warm = 9.0f * fbm(x / 40.0f, y / 30.0f, 3, 6);
            const float tint = 5.0f * fbm(x / 17.0f, y / 13.0f, 2, 7);
            p.r += lum + brush + warm + 9.5f * white(x, y, 3);
            p.g += lum + brush + 0.3f * warm - tint + 9.5f * white(x, y, 4);
            p.b += lum + brush - warm + 0.5f * tint + 9.5f * white(x, y, 5);
        }
}

} // namespace

QImage paintExplanatoryPicture()
{
    Canvas c(kWidth, kHeight);
    paintSky(c);
    paintSand(c);
    paintCreases(c);
    paintMonuments(c);
    paintCastShadows(c);
    paintSphinx(c);
    paintRuins(c);
    paintLeftTrees(c);
    paintPalms(c);
    paintRightTree(c);
    paintStandingStones(c);
    paintCamelAndRider(c);
    paintGrain(c);
    QImage image = c.toImage();
    paintExplanatoryPanel(image);
    return image;
}
