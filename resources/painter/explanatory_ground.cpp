// The sky and the sand of the explanatory picture.

#include "resources/painter/explanatory_parts.h"

#include <QPainterPath>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace explanatory {

namespace {

// Height of the dune field; the slope towards the light makes the shading.
float duneHeight(float x, float y)
{
    const float depth = std::max(1.0f, y - 190.0f); // grows towards the viewer
    const float sx = 0.9f + depth / 60.0f;
    const float u = x / (55.0f * sx), v = y / (10.0f + depth / 6.0f);
    float h = fbm(u, v, 4, 21);
    h += 0.35f * std::sin(x / (23.0f * sx) + 2.5f * fbm(u * 0.5f, v, 2, 22) + y / 9.0f);
    return h;
}

} // namespace

void paintSky(Canvas& c)
{
    const Rgb topLeft = hex(0xBCBCBD), topRight = hex(0xAEB7C4);
    const Rgb middle = hex(0xC2BEBB), horizon = hex(0xDAC7B7);
    for (int y = 0; y <= 198; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float t = y / 198.0f;
            const Rgb top = mix(topLeft, topRight, smoothstep(0.0f, 1.0f, x / 598.0f));
            Rgb col = t < 0.45f ? mix(top, middle, smoothstep(0.0f, 1.0f, t / 0.45f))
                                : mix(middle, horizon, smoothstep(0.0f, 1.0f, (t - 0.45f) / 0.55f));
            // Long flat streaks of haze and a mottled, print-like texture.
            const float streak = fbm(x / 110.0f, y / 14.0f, 4, 11);
            const float mottle = fbm(x / 9.0f, y / 7.0f, 3, 12);
            col = offset(col, 7.0f * streak + 3.0f * mottle);
            col.b += 2.5f * value(x / 40.0f, y / 25.0f, 13);
            // Thin, wind-drawn veils of cloud, lighter and warmer low down.
            const float veil = smoothstep(0.1f, 0.6f, fbm(x / 70.0f + y / 60.0f, y / 6.0f, 4, 14))
                               * smoothstep(0.0f, 0.25f, t) * (1.0f - smoothstep(0.7f, 1.0f, t));
            col = mix(col, hex(0xE6DCD2), 0.55f * veil);
            c.at(x, y) = col;
        }
}

Rgb sandBase(float y)
{
    struct Stop {
        float y;
        std::uint32_t c;
    };
    static const Stop kStops[] = {{198, 0xE5C68F}, {215, 0xE8C47F}, {260, 0xE7C17B},
                                  {300, 0xE3B872}, {345, 0xD6A564}, {390, 0xC99458},
                                  {438, 0xAE764A}, {479, 0xA06844}};
    for (std::size_t i = 1; i < std::size(kStops); ++i)
        if (y <= kStops[i].y)
            return mix(hex(kStops[i - 1].c), hex(kStops[i].c),
                       (y - kStops[i - 1].y) / (kStops[i].y - kStops[i - 1].y));
    return hex(kStops[std::size(kStops) - 1].c);
}

void paintSand(Canvas& c)
{
    for (int y = 199; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float fy = float(y);
            Rgb col = sandBase(fy);
            // Lit where the dune falls away to the right, shaded where it rises.
            const float slope = duneHeight(x - 1.5f, fy) - duneHeight(x + 1.5f, fy);
            const float near = smoothstep(199.0f, 300.0f, fy);
            col = scaled(col, 1.0f + std::clamp(slope * (1.6f + 2.2f * near), -0.16f, 0.14f));
            // Fine wind ripples, stronger towards the viewer.
            const float ripple = std::sin(fy * (0.9f + 0.25f * value(x / 70.0f, fy / 30.0f, 23))
                                          + x * 0.07f + 4.0f * value(x / 30.0f, fy / 12.0f, 24));
            col = scaled(col, 1.0f + 0.022f * near * ripple);
            // Warm and cool patches.
            const float patch = fbm(x / 45.0f, fy / 20.0f, 3, 25);
            col.r += 5.0f * patch;
            col.b -= 4.0f * patch;
            c.at(x, y) = col;
        }
}

void paintCreases(Canvas& c)
{
    struct Crease {
        QPointF a, c1, c2, b;
    };
    const Crease creases[] = {
        {{428, 316}, {470, 309}, {530, 314}, {598, 305}},
        {{462, 329}, {505, 322}, {550, 330}, {598, 323}},
        {{508, 341}, {540, 336}, {575, 342}, {598, 337}},
        {{552, 300}, {566, 297}, {584, 301}, {598, 296}},
        {{300, 452}, {360, 445}, {420, 452}, {487, 444}},
        {{340, 466}, {390, 460}, {440, 468}, {487, 459}},
        {{585, 446}, {590, 444}, {594, 447}, {598, 444}},
        {{584, 468}, {589, 465}, {594, 468}, {598, 464}},
    };
    for (const Crease& k : creases) {
        QPainterPath path(k.a);
        path.cubicTo(k.c1, k.c2, k.b);
        // A pale ridge with a faint shadow just below it.
        const Mask shadow = Mask::fromStroke(kWidth, kHeight, path.translated(0.4, 1.1), 1.0);
        c.blendThrough(shadow, [&](int x, int y) { return Tint{scaled(c.at(x, y), 0.9f), 0.5f}; });
        const Mask ridge = Mask::fromStroke(kWidth, kHeight, path, 0.85);
        c.blendThrough(ridge, [](int x, int y) {
            return Tint{hex(0xF4DFB4), 0.55f + 0.3f * value(x / 9.0f, y / 9.0f, 31)};
        });
    }
}

// Soft shadows that the objects throw on the sand, towards the left.
void paintCastShadows(Canvas& c)
{
    struct Shadow {
        float cx, cy, rx, ry, depth;
    };
    const Shadow shadows[] = {
        {432, 337, 62, 6.5f, 0.24f},                                // the large tree at the right
        {12, 332, 48, 5.5f, 0.22f},                                 // the trees at the left
        {46, 333, 30, 4.5f, 0.2f},     {247, 334, 20, 2.6f, 0.2f},  // the palms
        {258, 334, 18, 2.4f, 0.2f},    {300, 346, 22, 1.8f, 0.25f}, // the camel
        {230, 343.5f, 9, 1.6f, 0.25f},                              // the standing stones
        {344, 247, 20, 4.0f, 0.18f},                                // the sphinx
    };
    for (const Shadow& s : shadows)
        for (int y = int(s.cy - s.ry - 2); y <= int(s.cy + s.ry + 2); ++y)
            for (int x = int(s.cx - s.rx - 2); x <= int(s.cx + s.rx + 2); ++x) {
                if (x < 0 || x >= kWidth || y < 199 || y >= kHeight)
                    continue;
                const float dx = (x - s.cx) / s.rx, dy = (y - s.cy) / s.ry;
                const float d =
                    std::sqrt(dx * dx + dy * dy) + 0.15f * value(x / 4.0f, y / 2.0f, 41);
                const float k = s.depth * (1.0f - smoothstep(0.55f, 1.0f, d));
                Rgb& p = c.at(x, y);
                p = mix(p, Rgb{p.r * 0.72f, p.g * 0.7f, p.b * 0.78f}, k / 0.25f * 0.9f);
            }
}

} // namespace explanatory
