#include "explanatory_picture.h"

#include "explanatory_canvas.h"
#include "explanatory_text.h"
#include "random.h"

#include <QPainterPath>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace explanatory;

namespace {

constexpr int Width = 599;
constexpr int Height = 480;

// ---------------------------------------------------------------- sky

void paintSky(Canvas &c)
{
    const Rgb topLeft = hex(0xBCBCBD), topRight = hex(0xAEB7C4);
    const Rgb middle = hex(0xC2BEBB), horizon = hex(0xDAC7B7);
    for (int y = 0; y <= 198; ++y)
        for (int x = 0; x < Width; ++x) {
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
            const float veil = smoothstep(0.1f, 0.6f, fbm(x / 70.0f + y / 60.0f, y / 6.0f, 4, 14)) *
                               smoothstep(0.0f, 0.25f, t) * (1.0f - smoothstep(0.7f, 1.0f, t));
            col = mix(col, hex(0xE6DCD2), 0.55f * veil);
            c.at(x, y) = col;
        }
}

// ---------------------------------------------------------------- sand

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

Rgb sandBase(float y)
{
    struct Stop {
        float y;
        std::uint32_t c;
    };
    static const Stop stops[] = {{198, 0xE5C68F}, {215, 0xE8C47F}, {260, 0xE7C17B}, {300, 0xE3B872},
                                 {345, 0xD6A564}, {390, 0xC99458}, {438, 0xAE764A}, {479, 0xA06844}};
    for (std::size_t i = 1; i < std::size(stops); ++i)
        if (y <= stops[i].y)
            return mix(hex(stops[i - 1].c), hex(stops[i].c), (y - stops[i - 1].y) / (stops[i].y - stops[i - 1].y));
    return hex(stops[std::size(stops) - 1].c);
}

void paintSand(Canvas &c)
{
    for (int y = 199; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const float fy = float(y);
            Rgb col = sandBase(fy);
            // Lit where the dune falls away to the right, shaded where it rises.
            const float slope = duneHeight(x - 1.5f, fy) - duneHeight(x + 1.5f, fy);
            const float near = smoothstep(199.0f, 300.0f, fy);
            col = scaled(col, 1.0f + std::clamp(slope * (1.6f + 2.2f * near), -0.16f, 0.14f));
            // Fine wind ripples, stronger towards the viewer.
            const float ripple = std::sin(fy * (0.9f + 0.25f * value(x / 70.0f, fy / 30.0f, 23)) +
                                          x * 0.07f + 4.0f * value(x / 30.0f, fy / 12.0f, 24));
            col = scaled(col, 1.0f + 0.022f * near * ripple);
            // Warm and cool patches.
            const float patch = fbm(x / 45.0f, fy / 20.0f, 3, 25);
            col.r += 5.0f * patch;
            col.b -= 4.0f * patch;
            c.at(x, y) = col;
        }
}

void paintCreases(Canvas &c)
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
    for (const Crease &k : creases) {
        QPainterPath path(k.a);
        path.cubicTo(k.c1, k.c2, k.b);
        // A pale ridge with a faint shadow just below it.
        const Mask shadow = Mask::fromStroke(Width, Height, path.translated(0.4, 1.1), 1.0);
        c.blendThrough(shadow, [&](int x, int y) { return Tint{scaled(c.at(x, y), 0.9f), 0.5f}; });
        const Mask ridge = Mask::fromStroke(Width, Height, path, 0.85);
        c.blendThrough(ridge, [](int x, int y) {
            return Tint{hex(0xF4DFB4), 0.55f + 0.3f * value(x / 9.0f, y / 9.0f, 31)};
        });
    }
}

// Soft shadows that the objects throw on the sand, towards the left.
void paintCastShadows(Canvas &c)
{
    struct Shadow {
        float cx, cy, rx, ry, depth;
    };
    const Shadow shadows[] = {
        {432, 337, 62, 6.5f, 0.24f}, // the large tree at the right
        {12, 332, 48, 5.5f, 0.22f},  // the trees at the left
        {46, 333, 30, 4.5f, 0.2f},
        {247, 334, 20, 2.6f, 0.2f}, // the palms
        {258, 334, 18, 2.4f, 0.2f},
        {300, 346, 22, 1.8f, 0.25f}, // the camel
        {230, 343.5f, 9, 1.6f, 0.25f}, // the standing stones
        {344, 247, 20, 4.0f, 0.18f},  // the sphinx
    };
    for (const Shadow &s : shadows)
        for (int y = int(s.cy - s.ry - 2); y <= int(s.cy + s.ry + 2); ++y)
            for (int x = int(s.cx - s.rx - 2); x <= int(s.cx + s.rx + 2); ++x) {
                if (x < 0 || x >= Width || y < 199 || y >= Height)
                    continue;
                const float dx = (x - s.cx) / s.rx, dy = (y - s.cy) / s.ry;
                const float d = std::sqrt(dx * dx + dy * dy) + 0.15f * value(x / 4.0f, y / 2.0f, 41);
                const float k = s.depth * (1.0f - smoothstep(0.55f, 1.0f, d));
                Rgb &p = c.at(x, y);
                p = mix(p, Rgb{p.r * 0.72f, p.g * 0.7f, p.b * 0.78f}, k / 0.25f * 0.9f);
            }
}

// ---------------------------------------------------------------- monuments

struct Monument {
    QPointF apex, left, front, right;
    float course; // height of a course of stones in pixels
    float haze;   // how much the air veils it
    std::uint32_t seed;
    std::uint32_t shadedColour = 0xA67F61;
    std::uint32_t litColour = 0xCA9F6F;
    // A dark line down the shaded side, for one that stands in front of a
    // larger one and would otherwise melt into it.
    bool shadowEdge = false;
};

void paintFace(Canvas &c, const Monument &m, const Mask &face, Rgb base, bool lit)
{
    const Rgb air = hex(0xD6C6B8);
    const float h = float(m.front.y() - m.apex.y());
    for (int y = face.y0; y <= face.y1; ++y) {
        const float depth = (y - float(m.apex.y())) / h; // 0 at the apex, 1 at the base
        const float course = (y - float(m.apex.y())) / m.course;
        const int row = int(std::floor(course));
        const float inRow = course - float(row);
        for (int x = face.x0; x <= face.x1; ++x) {
            const float a = face.at(x, y);
            if (a <= 0.0f)
                continue;
            Rgb col = base;
            // Sun-bleached towards the top, warmed by the sand near the foot.
            col = scaled(col, 1.06f - 0.1f * depth);
            col.r += 6.0f * smoothstep(0.6f, 1.0f, depth);
            // Each course: a shadowed joint under a slightly lighter top.
            const float joint = inRow > 0.78f ? -0.09f : (inRow < 0.25f ? 0.03f : 0.0f);
            // Vertical joints between blocks, staggered course by course.
            const float blockW = m.course * 2.3f;
            const float shift = (row % 2) * blockW * 0.5f + white(row, 0, m.seed) * 3.0f;
            const float bx = std::fmod(std::fabs(x + shift), blockW);
            const float vjoint = bx < 0.8f ? -0.05f : 0.0f;
            // Each block its own tone, and weathering over everything.
            const float block = 0.035f * white(int(std::floor((x + shift) / blockW)), row, m.seed + 1);
            const float weather = 0.07f * fbm(x / 14.0f, y / 9.0f, 4, m.seed + 2);
            float k = 1.0f + joint + vjoint + block + weather;
            if (!lit)
                k = 1.0f + 0.6f * (joint + vjoint + block) + weather;
            col = scaled(col, k);
            col = mix(col, air, m.haze);
            c.blend(x, y, col, a);
        }
    }
}

void paintMonument(Canvas &c, const Monument &m)
{
    const Mask shaded = Mask::fromPath(Width, Height, closedPath({m.apex, m.left, m.front}));
    const Mask sunny = Mask::fromPath(Width, Height, closedPath({m.apex, m.front, m.right}));
    paintFace(c, m, shaded, hex(m.shadedColour), false);
    paintFace(c, m, sunny, hex(m.litColour), true);
    if (m.shadowEdge) {
        QPainterPath side(m.apex);
        side.lineTo(m.left);
        c.blendThrough(Mask::fromStroke(Width, Height, side, 1.0), hex(0x4E3626), 0.9f);
    }
    // A thin bright edge where the sunlit face meets the shaded one.
    QPainterPath ridge(m.apex);
    ridge.lineTo(m.front);
    const Mask edge = Mask::fromStroke(Width, Height, ridge.translated(0.5, 0), 0.7);
    c.blendThrough(edge, mix(hex(0xDDB887), hex(0xD6C6B8), m.haze), 0.45f);
    // Sand drifted against the foot.
    const float footY = float(std::max(m.left.y(), m.right.y()));
    for (int y = int(footY) - 6; y <= int(m.front.y()) + 1; ++y)
        for (int x = int(m.left.x()); x <= int(m.right.x()); ++x) {
            if (x < 0 || x >= Width)
                continue;
            const float drift = 3.0f + 2.5f * fbm(x / 12.0f, 0.5f, 3, m.seed + 5) + 1.5f * value(x / 3.0f, y, m.seed + 6);
            const float a = smoothstep(float(m.front.y()) - drift - 1.0f, float(m.front.y()) - drift + 1.5f, float(y));
            if (shaded.at(x, y) + sunny.at(x, y) > 0.0f)
                c.blend(x, y, scaled(sandBase(199.0f), 0.98f + 0.04f * white(x, y, m.seed + 7)), a * 0.85f);
        }
}

void paintMonuments(Canvas &c)
{
    const Monument monuments[] = {
        // the largest, right of centre
        {{345, 38}, {195, 199}, {376, 205}, {515, 199}, 3.2f, 0.04f, 51},
        // the small one at the left edge
        {{25, 155}, {-30, 199}, {36, 202}, {75, 199}, 2.2f, 0.12f, 52},
        // the middle one, in front of the largest's left foot
        {{152, 100}, {75, 199}, {170, 203}, {222, 199}, 2.6f, 0.08f, 53},
        // four small ones at their feet
        {{85, 180}, {72, 200}, {88, 201.5f}, {99, 200}, 1.6f, 0.03f, 54},
        // this one stands in front of the middle one's shaded face: its own
        // faces are lighter and darker than that face, and edged in shadow
        {{135, 186}, {125, 200}, {137, 201.0f}, {145, 200}, 1.5f, 0.03f, 55, 0x8A684E, 0xE0B680, true},
        {{522, 152}, {495, 201}, {527, 203.0f}, {550, 201}, 2.0f, 0.03f, 56},
        {{550, 167}, {531, 201}, {554, 202.5f}, {569, 201}, 1.8f, 0.03f, 57},
    };
    for (const Monument &m : monuments)
        paintMonument(c, m);
}

// ---------------------------------------------------------------- sphinx

void paintSphinx(Canvas &c)
{
    // The striped headdress, its lappets falling to the shoulders.
    QPainterPath cloth;
    cloth.moveTo(352, 212.5);
    cloth.cubicTo(356, 208.5, 368, 208.5, 372, 212.5);
    cloth.lineTo(377, 218);
    cloth.lineTo(382.5, 226);
    cloth.lineTo(380, 229);
    cloth.lineTo(380, 247);
    cloth.cubicTo(370, 250, 354, 250, 344.5, 247);
    cloth.lineTo(344.5, 229);
    cloth.lineTo(341.5, 226);
    cloth.lineTo(347, 218);
    cloth.closeSubpath();
    const Mask clothMask = Mask::fromPath(Width, Height, cloth);
    paintRounded(c, clothMask, hex(0x8E6A4E), hex(0xB48C64), hex(0xD9B07C), 3, 0.05f, 62);
    c.blendThrough(clothMask, [&](int x, int y) {
        const float stripe = std::sin((y - 209) * 1.35f + (x - 362) * 0.05f);
        return Tint{scaled(c.at(x, y), 0.86f), stripe > 0.55f ? 0.8f : 0.0f};
    });
    // The face, lit from the right.
    QPainterPath face;
    face.moveTo(354.5, 216.5);
    face.cubicTo(357.5, 213.5, 367.5, 213.5, 370.5, 216.5);
    face.lineTo(370.5, 232);
    face.cubicTo(369, 238, 365, 241, 362.5, 241);
    face.cubicTo(359.5, 241, 355.5, 238, 354.5, 232);
    face.closeSubpath();
    const Mask faceMask = Mask::fromPath(Width, Height, face);
    paintRounded(c, faceMask, hex(0x9A7456), hex(0xC49A6C), hex(0xE2BC88), 2, 0.06f, 63);
    // Eyes, nose and mouth in shadow; a worn patch on the cheek.
    struct Dab {
        float x, y, rx, ry, k;
    };
    const Dab dabs[] = {{359, 224, 2.2f, 1.0f, 0.62f}, {366.5f, 224, 2.0f, 0.9f, 0.7f}, {362, 229.5f, 1.2f, 2.3f, 0.82f},
                        {363, 234.5f, 3.0f, 0.7f, 0.7f}, {357, 230, 1.5f, 2.5f, 0.88f}, {363, 220.5f, 4.0f, 0.6f, 0.85f}};
    for (const Dab &d : dabs)
        for (int y = int(d.y - d.ry - 1); y <= int(d.y + d.ry + 1); ++y)
            for (int x = int(d.x - d.rx - 1); x <= int(d.x + d.rx + 1); ++x) {
                const float dx = (x - d.x) / d.rx, dy = (y - d.y) / d.ry;
                const float a = 1.0f - smoothstep(0.6f, 1.2f, std::sqrt(dx * dx + dy * dy));
                c.blend(x, y, scaled(c.at(x, y), d.k), a * faceMask.at(x, y));
            }
    // Nose lit on its right flank.
    for (int y = 227; y <= 232; ++y)
        c.blend(364, y, hex(0xE8C590), 0.5f);
    // Sand heaped around the neck, with a soft, uneven crest.
    for (int y = 236; y <= 258; ++y)
        for (int x = 320; x <= 408; ++x) {
            const float u = (x - 363.0f) / 44.0f;
            const float crest = 243.5f + 9.0f * u * u + 1.6f * value(x / 5.0f, 0.5f, 64);
            const float a = smoothstep(crest - 0.8f, crest + 1.2f, float(y));
            if (a <= 0.0f)
                continue;
            Rgb col = sandBase(float(y) - 14.0f);
            col = scaled(col, 1.0f + 0.05f * u + 0.04f * smoothstep(crest + 3.0f, crest, float(y)) +
                                  0.03f * fbm(x / 6.0f, y / 3.0f, 2, 65));
            c.blend(x, y, col, a * (1.0f - smoothstep(252.0f, 258.0f, float(y))));
        }
}

// ---------------------------------------------------------------- small things above the panel

void paintRuins(Canvas &c)
{
    const Rgb shade = hex(0x846A50), mid = hex(0xAE8E68), lit = hex(0xD2B48A);
    // Broken walls, drawn as jagged outlines resting on the sand.
    const std::vector<std::vector<QPointF>> walls = {
        {{-2, 326}, {-2, 305}, {4, 304}, {6, 307}, {11, 306}, {13, 310}, {20, 309}, {22, 326}},
        {{36, 327}, {36, 314}, {42, 313}, {44, 316}, {50, 315}, {53, 318}, {60, 317}, {63, 320}, {70, 319}, {72, 327}},
        {{78, 326}, {78, 318}, {84, 317}, {86, 320}, {92, 321}, {94, 326}},
    };
    std::uint32_t seed = 71;
    for (const auto &pts : walls) {
        const Mask m = Mask::fromPath(Width, Height, closedPath(pts));
        paintRounded(c, m, shade, mid, lit, 1, 0.06f, seed++);
        // Courses of masonry.
        c.blendThrough(m, [&](int x, int y) {
            return Tint{scaled(c.at(x, y), 0.88f), (y - 300) % 3 == 0 ? 0.7f : 0.0f};
        });
    }
    // Column stumps with a lit right side.
    const QRectF columns[] = {{26, 300, 5, 27}, {31.5, 306, 4.5, 21}, {99, 311, 4, 16}};
    for (const QRectF &r : columns) {
        QPainterPath p;
        p.addRect(r);
        const Mask m = Mask::fromPath(Width, Height, p);
        paintRounded(c, m, hex(0x7A604A), hex(0xAA8C68), hex(0xD6BA90), 1, 0.08f, seed++);
        for (int x = int(r.left()) - 1; x <= int(r.right()) + 1; ++x)
            c.blend(x, int(r.top()), hex(0xE8D2AA), 0.4f * m.at(x, int(r.top()) + 1));
    }
    // Fallen blocks.
    const QRectF blocks[] = {{23, 324, 7, 3.5}, {66, 324, 6, 3}, {106, 325, 5, 2.5}};
    for (const QRectF &r : blocks) {
        QPainterPath p;
        p.addRoundedRect(r, 1, 1);
        paintRounded(c, Mask::fromPath(Width, Height, p), shade, mid, lit, 1, 0.06f, seed++);
    }
}

void paintStandingStones(Canvas &c)
{
    const std::vector<std::vector<QPointF>> stones = {
        {{231, 344}, {231.8, 322}, {233, 318.5}, {236.5, 317}, {239, 320.5}, {239.8, 326}, {240, 344}},
        {{242, 344}, {242.3, 328}, {243.5, 324.5}, {247, 323.5}, {248.6, 327}, {249, 344}},
    };
    std::uint32_t seed = 81;
    for (const auto &pts : stones) {
        paintRounded(c, Mask::fromPath(Width, Height, closedPath(pts)), hex(0x5E4E40), hex(0x8A765E), hex(0xBCA27E), 1, 0.12f,
                     seed++);
    }
}

void paintCamelAndRider(Canvas &c)
{
    const Rgb shade = hex(0x6A4630), mid = hex(0x9C6E46), lit = hex(0xC8985E);
    // Legs first, the far pair darker.
    struct Leg {
        QPointF hip, knee, foot;
        bool far;
    };
    const Leg legs[] = {
        {{305, 330}, {303.5, 338}, {304, 345.5}, true},   {{320, 330}, {321.5, 338}, {320.5, 345.5}, true},
        {{308, 330}, {308.5, 338}, {307.5, 345.5}, false}, {{323, 330}, {324.5, 338}, {325.5, 345.5}, false},
    };
    for (const Leg &l : legs) {
        QPainterPath p(l.hip);
        p.lineTo(l.knee);
        p.lineTo(l.foot);
        const Mask m = Mask::fromStroke(Width, Height, p, 1.5);
        paintRounded(c, m, scaled(shade, l.far ? 0.8f : 1.0f), scaled(mid, l.far ? 0.75f : 1.0f), lit, 1, 0.05f,
                     91);
    }
    // Body, hump, neck and head as one outline, facing left.
    QPainterPath body;
    body.moveTo(301, 327);
    body.cubicTo(302, 322, 307, 322, 309, 321);
    body.cubicTo(311, 315, 320, 314, 322, 320);
    body.cubicTo(326, 322, 328, 325, 327, 329);
    body.cubicTo(325, 333, 306, 333, 303, 330);
    body.closeSubpath();
    QPainterPath neck;
    neck.moveTo(304, 328);
    neck.cubicTo(301, 325, 299, 319, 296.5, 316);
    neck.lineTo(293.5, 315.5);
    neck.cubicTo(291, 315.5, 290, 316.5, 289.5, 317.5);
    neck.lineTo(292.5, 318.5);
    neck.cubicTo(295, 320, 297, 324, 299, 329);
    neck.closeSubpath();
    body.addPath(neck);
    body.setFillRule(Qt::WindingFill);
    paintRounded(c, Mask::fromPath(Width, Height, body), shade, mid, lit, 2, 0.06f, 92);
    // Tail.
    {
        QPainterPath t(QPointF(326.5, 325));
        t.quadTo(328.5, 328, 327.8, 332);
        paintRounded(c, Mask::fromStroke(Width, Height, t, 0.9), shade, shade, mid, 1, 0.0f, 93);
    }
    // Saddle cloth in faded red.
    {
        QPainterPath s;
        s.moveTo(310, 320);
        s.lineTo(319, 319);
        s.lineTo(320.5, 326);
        s.lineTo(310.5, 327);
        s.closeSubpath();
        paintRounded(c, Mask::fromPath(Width, Height, s), hex(0x5E2A22), hex(0x8A3E2E), hex(0xB45C40), 1, 0.08f,
                     94);
    }
    // The rider in a pale robe and a white turban.
    QPainterPath robe;
    robe.moveTo(312.5, 314);
    robe.cubicTo(313, 311, 317.5, 311, 318, 314);
    robe.lineTo(319.5, 322);
    robe.lineTo(318.5, 329);
    robe.lineTo(316.5, 329);
    robe.lineTo(315.5, 323);
    robe.lineTo(312, 322.5);
    robe.closeSubpath();
    paintRounded(c, Mask::fromPath(Width, Height, robe), hex(0x8E96A0), hex(0xCFCBC2), hex(0xF2EEE4), 1, 0.05f, 95);
    QPainterPath head;
    head.addEllipse(QPointF(315.3, 309.3), 2.0, 2.2);
    paintRounded(c, Mask::fromPath(Width, Height, head), hex(0x5C3C28), hex(0x7E5438), hex(0xA87850), 1, 0.0f, 96);
    QPainterPath turban;
    turban.addEllipse(QPointF(315.5, 307.8), 2.3, 1.4);
    paintRounded(c, Mask::fromPath(Width, Height, turban), hex(0xA8AAAE), hex(0xE4E0D8), hex(0xFFFCF4), 1, 0.0f, 97);
    // A stick held forward.
    QPainterPath stick(QPointF(313, 317));
    stick.lineTo(306, 312);
    paintRounded(c, Mask::fromStroke(Width, Height, stick, 0.7), hex(0x3E2A1C), hex(0x4E3524), hex(0x6E4E34), 1,
                 0.0f, 98);
}

// ---------------------------------------------------------------- trees

// A trunk or branch along a quadratic curve, tapering from wBase to wTip.
struct Limb {
    QPointF base, control, tip;
    float wBase, wTip;
};

QPainterPath limbOutline(const Limb &limb)
{
    const auto [base, control, tip, wBase, wTip] = limb;
    std::vector<QPointF> leftSide, rightSide;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const QPointF p = (1 - t) * (1 - t) * base + 2 * (1 - t) * t * control + t * t * tip;
        const QPointF d = 2 * (1 - t) * (control - base) + 2 * t * (tip - control);
        const double len = std::hypot(d.x(), d.y());
        const QPointF n(-d.y() / len, d.x() / len);
        const double w = (wBase + (wTip - wBase) * t) / 2;
        leftSide.push_back(p + n * w);
        rightSide.push_back(p - n * w);
    }
    // Up one side and back down the other.
    leftSide.insert(leftSide.end(), rightSide.rbegin(), rightSide.rend());
    return closedPath(leftSide);
}

void paintBark(Canvas &c, const QPainterPath &shape, std::uint32_t seed)
{
    const Mask m = Mask::fromPath(Width, Height, shape);
    paintRounded(c, m, hex(0x3A2A1E), hex(0x5E4632), hex(0x8E7052), 2, 0.10f, seed);
}

struct Crown {
    float cx, cy, rx, ry; // the envelope of the foliage
    int clumps;
    float rMin, rMax;
};

// Foliage made of many leafy clumps, lit from the upper right both as a whole
// crown and clump by clump, with ragged edges and a few gaps.
void paintFoliage(Canvas &c, const std::vector<Crown> &crowns, std::uint64_t seed)
{
    struct Clump {
        float x, y, r;
        const Crown *crown;
    };
    Random random(seed);
    std::vector<Clump> clumps;
    for (const Crown &cr : crowns) {
        int made = 0;
        while (made < cr.clumps) {
            const float u = random.uniform(-1, 1), v = random.uniform(-1, 1);
            if (u * u + v * v > 1)
                continue;
            const float r = random.uniform(cr.rMin, cr.rMax);
            clumps.push_back({cr.cx + u * (cr.rx - r * 0.7f), cr.cy + v * (cr.ry - r * 0.7f), r, &cr});
            ++made;
        }
    }
    // Upper clumps first, so the lower and nearer ones overlap them.
    std::stable_sort(clumps.begin(), clumps.end(), [](const Clump &a, const Clump &b) { return a.y < b.y; });
    const Rgb deep = hex(0x2E241A), dark = hex(0x4E3E2E), base = hex(0x7E644C), light = hex(0x9C8460),
              sunlit = hex(0xB4A072);
    const float lx = 0.62f, ly = -0.52f, lz = 0.58f;
    std::uint32_t s = std::uint32_t(seed);
    for (const Clump &b : clumps) {
        ++s;
        const Crown &cr = *b.crown;
        for (int y = int(b.y - b.r - 2); y <= int(b.y + b.r + 2); ++y)
            for (int x = int(b.x - b.r - 2); x <= int(b.x + b.r + 2); ++x) {
                if (x < 0 || x >= Width || y < 0 || y >= Height)
                    continue;
                const float nx = (x - b.x) / b.r, ny = (y - b.y) / b.r;
                const float d2 = nx * nx + ny * ny;
                const float leaf = 0.6f * value(x / 1.3f, y / 1.1f, 977) + 0.4f * white(x, y, s);
                const float d = std::sqrt(d2) + 0.3f * leaf;
                float a = 1.0f - smoothstep(0.8f, 1.0f, d);
                if (a <= 0.0f)
                    continue;
                const float nz = std::sqrt(std::max(0.0f, 1.0f - std::min(d2, 1.0f)));
                const float own = nx * lx + ny * ly + nz * lz - 0.45f;
                // Where the pixel lies on the crown as a whole.
                const float cx = (x - cr.cx) / cr.rx, cy = (y - cr.cy) / cr.ry;
                const float whole = 0.5f * cx - 0.9f * cy - 0.25f * std::max(0.0f, cy);
                float l = 0.45f * own + 0.35f * whole + 0.45f * leaf - 0.05f;
                Rgb col;
                if (l < -0.45f)
                    col = mix(dark, deep, std::min(1.0f, (-l - 0.45f) * 2.0f));
                else if (l < 0.0f)
                    col = mix(base, dark, -l / 0.45f);
                else if (l < 0.45f)
                    col = mix(base, light, l / 0.45f);
                else
                    col = mix(light, sunlit, std::min(1.0f, (l - 0.45f) * 2.0f));
                col.g += 5.0f * value(x / 5.0f, y / 5.0f, 979); // a hint of green here and there
                c.blend(x, y, col, a);
            }
    }
}

// A broad tree: tapering trunk and branches under leafy crowns. The limbs
// take the seeds from `seed` on, one each, and the foliage the next one.
struct Tree {
    std::vector<Limb> limbs;
    std::vector<Crown> crowns;
    std::uint32_t seed;
};

void paintTree(Canvas &c, const Tree &tree)
{
    std::uint32_t seed = tree.seed;
    for (const Limb &l : tree.limbs)
        paintBark(c, limbOutline(l), seed++);
    paintFoliage(c, tree.crowns, seed);
}

// The group at the left edge, two trunks under one spread of crowns.
Tree leftTrees()
{
    return {
        {{{15, 331}, {12, 300}, {18, 280}, 7, 5},
         {{17, 284}, {6, 262}, {-3, 240}, 4, 2},
         {{18, 282}, {26, 255}, {28, 222}, 4, 2},
         {{55, 331}, {58, 305}, {55, 285}, 7.5f, 5},
         {{56, 289}, {78, 275}, {100, 252}, 4.5f, 2},
         {{55, 287}, {46, 262}, {50, 236}, 4, 2},
         {{90, 262}, {112, 258}, {132, 262}, 3, 1.5f}},
        {{8, 222, 26, 24, 150, 3, 7},
         {40, 208, 24, 14, 70, 3, 7},
         {74, 232, 28, 20, 110, 3, 7},
         {112, 246, 26, 17, 80, 3, 6},
         {136, 262, 14, 11, 30, 3, 5},
         {16, 262, 24, 16, 80, 3, 7},
         {54, 262, 20, 14, 60, 3, 6},
         {96, 275, 24, 12, 55, 3, 6},
         {36, 290, 24, 9, 45, 3, 5},
         {4, 292, 12, 8, 20, 3, 5}},
        101,
    };
}

// The large spreading tree at the right.
Tree rightTree()
{
    return {
        {{{475, 336}, {473, 312}, {477, 295}, 9, 6.5f},
         {{476, 298}, {450, 282}, {424, 258}, 5, 2},
         {{478, 297}, {505, 280}, {548, 245}, 5, 2.5f},
         {{477, 296}, {484, 262}, {498, 226}, 5, 2.5f},
         {{476, 296}, {462, 262}, {456, 236}, 4, 2},
         {{515, 270}, {545, 268}, {568, 272}, 3, 1.5f},
         {{462, 285}, {445, 281}, {436, 279}, 2.5f, 1.5f}},
        {{422, 252, 22, 15, 70, 3, 7},
         {456, 228, 30, 17, 110, 3, 8},
         {500, 220, 38, 16, 140, 3, 8},
         {547, 238, 30, 18, 110, 3, 8},
         {566, 267, 16, 13, 40, 3, 6},
         {438, 277, 24, 12, 55, 3, 6},
         {497, 259, 34, 16, 110, 3, 7},
         {537, 284, 22, 12, 55, 3, 6},
         {470, 291, 14, 8, 25, 3, 5}},
        111,
    };
}

// A date palm: a ringed trunk and a crown of arching fronds.
void paintPalm(Canvas &c, QPointF foot, QPointF bend, QPointF crown, std::uint64_t seed)
{
    const QPainterPath trunk = limbOutline({foot, bend, crown, 5.2f, 3.4f});
    const Mask tm = Mask::fromPath(Width, Height, trunk);
    paintRounded(c, tm, hex(0x4A3828), hex(0x7A6248), hex(0xB09470), 1, 0.06f, std::uint32_t(seed));
    c.blendThrough(tm, [&](int x, int y) {
        const float ring = std::fmod(float(y) + 0.3f * value(0.5f, y / 3.0f, 121), 2.6f);
        return Tint{scaled(c.at(x, y), 0.78f), ring < 0.9f ? 0.8f : 0.0f};
    });

    Random random(seed);
    QPainterPath leaves, ribs;
    // Fronds all round the crown: the upper ones rise and arch over, the side
    // ones bow down, a few old ones hang.
    const int fronds = 13;
    for (int i = 0; i < fronds; ++i) {
        const float spread = (float(i) + random.uniform(-0.35f, 0.35f)) / float(fronds - 1);
        const float ang = -3.14159265f * (-0.12f + 1.24f * spread); // from below right, over the top, to below left
        const float rise = -std::sin(ang); // 1 for a frond pointing straight up
        const float len = random.uniform(23, 30) * (0.7f + 0.3f * rise);
        const float droop = random.uniform(12, 18) * (1.0f - 0.4f * std::max(0.0f, rise));
        auto at = [&](float t) {
            return QPointF(crown.x() + std::cos(ang) * len * t,
                           crown.y() + std::sin(ang) * len * t * 0.8f + droop * t * t);
        };
        QPainterPath rib(at(0));
        for (int k = 1; k <= 12; ++k)
            rib.lineTo(at(k / 12.0f));
        ribs.addPath(rib);
        // Leaflets along the rib, slanting towards the tip and hanging down.
        for (int k = 2; k <= 13; ++k) {
            const float t = k / 13.0f;
            const QPointF p = at(t);
            QPointF dir = at(std::min(1.0f, t + 0.05f)) - at(std::max(0.0f, t - 0.05f));
            const double l = std::hypot(dir.x(), dir.y());
            if (l <= 0)
                continue;
            dir /= l;
            const QPointF n(-dir.y(), dir.x());
            const double leafLen = 5.5 * (1.0 - 0.55 * t) + random.uniform(-0.8f, 0.8f);
            for (int side = -1; side <= 1; side += 2) {
                const QPointF tip = p + (dir * 0.5 + n * (0.85 * side)) * leafLen + QPointF(0, 1.6 * t + 0.6);
                QPainterPath leaf(p);
                leaf.quadTo(p + (dir * 0.4 + n * (0.9 * side)) * leafLen * 0.6, tip);
                leaves.addPath(leaf);
            }
        }
    }
    const Mask lm = Mask::fromStroke(Width, Height, leaves, 0.6);
    const Mask rm = Mask::fromStroke(Width, Height, ribs, 1.2);
    const auto leafColour = [&](int x, int y, float extra) {
        const float dx = (x - float(crown.x())) / 30.0f, dy = (y - float(crown.y())) / 20.0f;
        float l = 0.6f * dx - 0.5f * dy + 0.35f * white(x, y, std::uint32_t(seed) + 5) + extra;
        l = std::clamp(l, -1.0f, 1.0f);
        const Rgb dark = hex(0x2C2E1C), base = hex(0x54563A), light = hex(0x8C8A5E);
        return l < 0 ? mix(base, dark, -l) : mix(base, light, l);
    };
    c.blendThrough(lm, [&](int x, int y) { return Tint{leafColour(x, y, 0.0f), 0.92f}; });
    c.blendThrough(rm, [&](int x, int y) { return Tint{leafColour(x, y, 0.25f), 1.0f}; });
    // Bunches of dates under the crown.
    for (int k = 0; k < 3; ++k) {
        QPainterPath d;
        d.addEllipse(crown + QPointF(-2.5 + 2.5 * k, 4.5 + (k % 2)), 1.3, 2.2);
        paintRounded(c, Mask::fromPath(Width, Height, d), hex(0x4A2812), hex(0x7A4420), hex(0xA86A34), 1, 0.05f,
                     std::uint32_t(seed) + 9 + k);
    }
}

// ---------------------------------------------------------------- grain

void paintGrain(Canvas &c)
{
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            Rgb &p = c.at(x, y);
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
    Canvas c(Width, Height);
    paintSky(c);
    paintSand(c);
    paintCreases(c);
    paintMonuments(c);
    paintCastShadows(c);
    paintSphinx(c);
    paintRuins(c);
    paintTree(c, leftTrees());
    paintPalm(c, {262, 332}, {265, 265}, {255, 200}, 131);
    paintPalm(c, {272, 332}, {275, 282}, {290, 230}, 132);
    paintTree(c, rightTree());
    paintStandingStones(c);
    paintCamelAndRider(c);
    paintGrain(c);
    QImage image = c.toImage();
    paintExplanatoryPanel(image);
    return image;
}
