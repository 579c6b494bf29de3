#include "explanatory_picture.h"

#include "explanatory_canvas.h"
#include "explanatory_text.h"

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
                                 {345, 0xD6A564}, {390, 0xC99458}, {438, 0xB67E4E}, {479, 0xA9704A}};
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
        for (int y = shadow.y0; y <= shadow.y1; ++y)
            for (int x = shadow.x0; x <= shadow.x1; ++x)
                c.blend(x, y, scaled(c.at(x, y), 0.9f), shadow.at(x, y) * 0.5f);
        const Mask ridge = Mask::fromStroke(Width, Height, path, 0.85);
        for (int y = ridge.y0; y <= ridge.y1; ++y)
            for (int x = ridge.x0; x <= ridge.x1; ++x) {
                const float fade = 0.55f + 0.3f * value(x / 9.0f, y / 9.0f, 31);
                c.blend(x, y, hex(0xF4DFB4), ridge.at(x, y) * fade);
            }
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
};

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath p(a);
    p.lineTo(b);
    p.lineTo(c);
    p.closeSubpath();
    return p;
}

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
    const Mask shaded = Mask::fromPath(Width, Height, triangle(m.apex, m.left, m.front));
    const Mask sunny = Mask::fromPath(Width, Height, triangle(m.apex, m.front, m.right));
    paintFace(c, m, shaded, hex(0xA67F61), false);
    paintFace(c, m, sunny, hex(0xCA9F6F), true);
    // A thin bright edge where the sunlit face meets the shaded one.
    QPainterPath ridge(m.apex);
    ridge.lineTo(m.front);
    const Mask edge = Mask::fromStroke(Width, Height, ridge.translated(0.5, 0), 0.7);
    for (int y = edge.y0; y <= edge.y1; ++y)
        for (int x = edge.x0; x <= edge.x1; ++x)
            c.blend(x, y, mix(hex(0xDDB887), hex(0xD6C6B8), m.haze), edge.at(x, y) * 0.45f);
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
        {{135, 186}, {125, 200}, {137, 201.0f}, {145, 200}, 1.5f, 0.03f, 55},
        {{522, 152}, {495, 201}, {527, 203.0f}, {550, 201}, 2.0f, 0.03f, 56},
        {{550, 167}, {531, 201}, {554, 202.5f}, {569, 201}, 1.8f, 0.03f, 57},
    };
    for (const Monument &m : monuments)
        paintMonument(c, m);
}

// ---------------------------------------------------------------- sphinx

void paintSphinx(Canvas &c)
{
    // Sand heaped around the neck.
    {
        QPainterPath mound;
        mound.moveTo(318, 256);
        mound.cubicTo(335, 238, 388, 236, 410, 256);
        mound.closeSubpath();
        const Mask m = Mask::fromPath(Width, Height, mound);
        paintRounded(c, m, sandBase(240) , sandBase(230), scaled(sandBase(215), 1.04f), 4, 0.03f, 61);
    }
    // The striped headdress, its lappets falling to the shoulders.
    QPainterPath cloth;
    cloth.moveTo(362, 209);
    cloth.cubicTo(352, 209, 348, 213, 347, 220);
    cloth.lineTo(344, 232);
    cloth.lineTo(340, 247);
    cloth.cubicTo(350, 250, 374, 250, 385, 247);
    cloth.lineTo(380, 232);
    cloth.lineTo(377, 220);
    cloth.cubicTo(376, 213, 372, 209, 362, 209);
    const Mask clothMask = Mask::fromPath(Width, Height, cloth);
    paintRounded(c, clothMask, hex(0x8E6A4E), hex(0xB48C64), hex(0xD9B07C), 3, 0.05f, 62);
    for (int y = clothMask.y0; y <= clothMask.y1; ++y)
        for (int x = clothMask.x0; x <= clothMask.x1; ++x) {
            const float stripe = std::sin((y - 209) * 1.35f + (x - 362) * 0.05f);
            if (stripe > 0.55f)
                c.blend(x, y, scaled(c.at(x, y), 0.86f), clothMask.at(x, y) * 0.8f);
        }
    // The face, lit from the right.
    QPainterPath face;
    face.moveTo(355, 217);
    face.cubicTo(358, 214, 367, 214, 370, 217);
    face.lineTo(370, 232);
    face.cubicTo(369, 238, 365, 241, 362.5, 241);
    face.cubicTo(360, 241, 356, 238, 355, 232);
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
}

// ---------------------------------------------------------------- small things above the panel

void paintRuins(Canvas &c)
{
    const Rgb shade = hex(0x8C7358), mid = hex(0xB99C76), lit = hex(0xDCC29A);
    // Broken walls, drawn as jagged outlines resting on the sand.
    const std::vector<std::vector<QPointF>> walls = {
        {{-2, 326}, {-2, 305}, {4, 304}, {6, 307}, {11, 306}, {13, 310}, {20, 309}, {22, 326}},
        {{36, 327}, {36, 314}, {42, 313}, {44, 316}, {50, 315}, {53, 318}, {60, 317}, {63, 320}, {70, 319}, {72, 327}},
        {{78, 326}, {78, 318}, {84, 317}, {86, 320}, {92, 321}, {94, 326}},
    };
    std::uint32_t seed = 71;
    for (const auto &pts : walls) {
        QPainterPath p(pts.front());
        for (std::size_t i = 1; i < pts.size(); ++i)
            p.lineTo(pts[i]);
        p.closeSubpath();
        const Mask m = Mask::fromPath(Width, Height, p);
        paintRounded(c, m, shade, mid, lit, 1, 0.06f, seed++);
        // Courses of masonry.
        for (int y = m.y0; y <= m.y1; ++y)
            if ((y - 300) % 3 == 0)
                for (int x = m.x0; x <= m.x1; ++x)
                    c.blend(x, y, scaled(c.at(x, y), 0.88f), m.at(x, y) * 0.7f);
    }
    // Column stumps with a lit right side.
    const QRectF columns[] = {{26, 300, 5, 27}, {31.5, 306, 4.5, 21}, {99, 311, 4, 16}};
    for (const QRectF &r : columns) {
        QPainterPath p;
        p.addRect(r);
        const Mask m = Mask::fromPath(Width, Height, p);
        paintRounded(c, m, hex(0x7E664E), hex(0xBCA07A), hex(0xE6CDA4), 1, 0.05f, seed++);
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
        {{231.5, 344}, {232.3, 321}, {234.5, 317}, {237.5, 318.5}, {239.2, 323}, {239.6, 344}},
        {{241.5, 344}, {242, 327}, {244.5, 323.5}, {247, 325}, {248.2, 330}, {248.5, 344}},
    };
    std::uint32_t seed = 81;
    for (const auto &pts : stones) {
        QPainterPath p(pts.front());
        for (std::size_t i = 1; i < pts.size(); ++i)
            p.lineTo(pts[i]);
        p.closeSubpath();
        paintRounded(c, Mask::fromPath(Width, Height, p), hex(0x6E5E4E), hex(0x9E8A72), hex(0xCDB796), 1, 0.08f,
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

// A tapering trunk or branch following a quadratic curve.
QPainterPath limb(QPointF base, QPointF control, QPointF tip, float wBase, float wTip)
{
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
    QPainterPath path(leftSide.front());
    for (std::size_t i = 1; i < leftSide.size(); ++i)
        path.lineTo(leftSide[i]);
    for (auto it = rightSide.rbegin(); it != rightSide.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

void paintBark(Canvas &c, const QPainterPath &shape, std::uint32_t seed)
{
    const Mask m = Mask::fromPath(Width, Height, shape);
    paintRounded(c, m, hex(0x3A2A1E), hex(0x5E4632), hex(0x8E7052), 2, 0.10f, seed);
}

struct Crown {
    float cx, cy, rx, ry; // the envelope of the foliage
    int blobs;
    float rMin, rMax;
};

// Foliage made of many leafy clumps, each rounded by the light from the
// upper right, with ragged, broken edges.
void paintFoliage(Canvas &c, const std::vector<Crown> &crowns, std::uint64_t seed)
{
    struct Blob {
        float x, y, r;
    };
    Rng rng(seed);
    std::vector<Blob> blobs;
    for (const Crown &cr : crowns) {
        int made = 0;
        while (made < cr.blobs) {
            const float u = rng.uniform(-1, 1), v = rng.uniform(-1, 1);
            if (u * u + v * v > 1)
                continue;
            const float r = rng.uniform(cr.rMin, cr.rMax);
            // Keep clumps inside the envelope, flatter underneath.
            blobs.push_back({cr.cx + u * (cr.rx - r * 0.8f), cr.cy + v * (cr.ry - r * 0.8f), r});
            ++made;
        }
    }
    // Upper clumps first, so the lower and nearer ones overlap them.
    std::stable_sort(blobs.begin(), blobs.end(), [](const Blob &a, const Blob &b) { return a.y < b.y; });
    const Rgb dark = hex(0x3E3024), base = hex(0x7E644C), light = hex(0xAA946A), sunlit = hex(0xC2AE7C);
    const float lx = 0.62f, ly = -0.52f, lz = 0.58f;
    std::uint32_t s = std::uint32_t(seed);
    for (const Blob &b : blobs) {
        ++s;
        for (int y = int(b.y - b.r - 2); y <= int(b.y + b.r + 2); ++y)
            for (int x = int(b.x - b.r - 2); x <= int(b.x + b.r + 2); ++x) {
                if (x < 0 || x >= Width || y < 0 || y >= Height)
                    continue;
                const float nx = (x - b.x) / b.r, ny = (y - b.y) / b.r;
                const float d2 = nx * nx + ny * ny;
                const float ragged = 0.28f * value(x / 1.9f, y / 1.9f, s) + 0.12f * white(x, y, s);
                const float d = std::sqrt(d2) + ragged;
                const float a = 1.0f - smoothstep(0.82f, 1.0f, d);
                if (a <= 0.0f)
                    continue;
                const float nz = std::sqrt(std::max(0.0f, 1.0f - std::min(d2, 1.0f)));
                float l = nx * lx + ny * ly + nz * lz; // -1 .. 1
                // Leaves: a fine, clumpy texture of light and dark.
                const float leaf = 0.55f * value(x / 1.4f, y / 1.2f, s + 1000) + 0.45f * white(x, y, s + 2000);
                l += 0.35f * leaf;
                Rgb col;
                if (l < 0.0f)
                    col = mix(base, dark, std::min(1.0f, -l * 1.3f));
                else if (l < 0.7f)
                    col = mix(base, light, l / 0.7f);
                else
                    col = mix(light, sunlit, std::min(1.0f, (l - 0.7f) / 0.4f));
                // Deep shade at the underside of the clump.
                col = scaled(col, 1.0f - 0.25f * smoothstep(0.2f, 1.0f, ny) * (1 - std::max(0.0f, nx)));
                col.g += 4.0f * value(x / 6.0f, y / 6.0f, s + 3000); // a hint of green here and there
                c.blend(x, y, col, a);
            }
    }
}

void paintLeftTrees(Canvas &c)
{
    paintBark(c, limb({15, 331}, {12, 290}, {22, 255}, 7, 4), 101);
    paintBark(c, limb({17, 292}, {4, 270}, {-2, 250}, 3.5f, 2), 102);
    paintBark(c, limb({55, 331}, {58, 295}, {52, 262}, 7.5f, 4), 103);
    paintBark(c, limb({56, 290}, {75, 272}, {95, 250}, 4, 2), 104);
    paintBark(c, limb({55, 286}, {44, 262}, {38, 240}, 3.5f, 2), 105);
    paintBark(c, limb({92, 254}, {110, 250}, {125, 238}, 3, 1.5f), 106);
    paintFoliage(c,
                 {{20, 232, 34, 36, 70, 5, 11},
                  {68, 240, 38, 30, 70, 5, 11},
                  {118, 248, 32, 24, 55, 4, 10},
                  {40, 278, 40, 17, 40, 4, 9},
                  {100, 276, 30, 16, 26, 4, 8}},
                 107);
}

void paintRightTree(Canvas &c)
{
    paintBark(c, limb({475, 336}, {473, 305}, {478, 282}, 9, 6), 111);
    paintBark(c, limb({477, 290}, {455, 268}, {425, 258}, 5, 2.5f), 112);
    paintBark(c, limb({478, 288}, {505, 268}, {545, 255}, 5, 2.5f), 113);
    paintBark(c, limb({478, 284}, {482, 262}, {476, 238}, 4.5f, 2), 114);
    paintBark(c, limb({520, 262}, {548, 262}, {570, 270}, 3, 1.5f), 115);
    paintFoliage(c,
                 {{490, 236, 78, 24, 150, 6, 13},
                  {430, 262, 30, 22, 45, 5, 10},
                  {548, 258, 32, 24, 50, 5, 10},
                  {486, 270, 58, 22, 70, 5, 11},
                  {470, 228, 40, 16, 40, 5, 10}},
                 116);
}

// A date palm: a ringed trunk and a crown of arching fronds.
void paintPalm(Canvas &c, QPointF foot, QPointF bend, QPointF crown, std::uint64_t seed)
{
    const QPainterPath trunk = limb(foot, bend, crown, 5.2f, 3.4f);
    const Mask tm = Mask::fromPath(Width, Height, trunk);
    paintRounded(c, tm, hex(0x4A3828), hex(0x7A6248), hex(0xB09470), 1, 0.06f, std::uint32_t(seed));
    for (int y = tm.y0; y <= tm.y1; ++y) {
        const float ring = std::fmod(float(y) + 0.3f * value(0.5f, y / 3.0f, 121), 2.6f);
        if (ring < 0.9f)
            for (int x = tm.x0; x <= tm.x1; ++x)
                c.blend(x, y, scaled(c.at(x, y), 0.78f), tm.at(x, y) * 0.8f);
    }

    Rng rng(seed);
    QPainterPath leaves, ribs;
    const int fronds = 15;
    for (int i = 0; i < fronds; ++i) {
        const float ang = -3.14159265f * (0.04f + 0.92f * (float(i) + rng.uniform(-0.3f, 0.3f)) / float(fronds - 1));
        const float len = rng.uniform(20, 30);
        const float droop = rng.uniform(10, 18) * (0.5f + 0.5f * std::fabs(std::cos(ang)));
        auto at = [&](float t) {
            return QPointF(crown.x() + std::cos(ang) * len * t,
                           crown.y() + std::sin(ang) * len * t * 0.75f + droop * t * t);
        };
        QPainterPath rib(at(0));
        for (int k = 1; k <= 10; ++k)
            rib.lineTo(at(k / 10.0f));
        ribs.addPath(rib);
        // Leaflets along the rib, slanting towards the tip and hanging down.
        for (int k = 2; k <= 18; ++k) {
            const float t = k / 18.0f;
            const QPointF p = at(t);
            const QPointF q = at(std::min(1.0f, t + 0.05f));
            QPointF dir = q - p;
            const double l = std::hypot(dir.x(), dir.y());
            if (l <= 0)
                continue;
            dir /= l;
            const QPointF n(-dir.y(), dir.x());
            const double leafLen = 6.5 * (1.0 - 0.6 * t) + rng.uniform(-1, 1);
            for (int side = -1; side <= 1; side += 2) {
                QPointF tip = p + (dir * 0.55 + n * (0.8 * side)) * leafLen + QPointF(0, 2.2 * t);
                QPainterPath leaf(p);
                leaf.lineTo(tip);
                leaves.addPath(leaf);
            }
        }
    }
    const Mask lm = Mask::fromStroke(Width, Height, leaves, 0.75);
    const Mask rm = Mask::fromStroke(Width, Height, ribs, 1.1);
    const auto leafColour = [&](int x, int y, float extra) {
        const float dx = (x - float(crown.x())) / 30.0f, dy = (y - float(crown.y())) / 20.0f;
        float l = 0.6f * dx - 0.5f * dy + 0.35f * white(x, y, std::uint32_t(seed) + 5) + extra;
        l = std::clamp(l, -1.0f, 1.0f);
        const Rgb dark = hex(0x2F321E), base = hex(0x525634), light = hex(0x8E8C58);
        return l < 0 ? mix(base, dark, -l) : mix(base, light, l);
    };
    for (int y = lm.y0; y <= lm.y1; ++y)
        for (int x = lm.x0; x <= lm.x1; ++x)
            c.blend(x, y, leafColour(x, y, 0.0f), lm.at(x, y) * 0.92f);
    for (int y = rm.y0; y <= rm.y1; ++y)
        for (int x = rm.x0; x <= rm.x1; ++x)
            c.blend(x, y, leafColour(x, y, 0.25f), rm.at(x, y));
    // Bunches of dates under the crown.
    for (int k = 0; k < 3; ++k) {
        QPainterPath d;
        d.addEllipse(crown + QPointF(-2.5 + 2.5 * k, 3.5 + (k % 2)), 1.4, 2.0);
        paintRounded(c, Mask::fromPath(Width, Height, d), hex(0x6A3418), hex(0xA0582A), hex(0xD08A44), 1, 0.05f,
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
            p.r += lum + brush + warm + 7.0f * white(x, y, 3);
            p.g += lum + brush + 0.3f * warm - tint + 7.0f * white(x, y, 4);
            p.b += lum + brush - warm + 0.5f * tint + 7.0f * white(x, y, 5);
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
    paintLeftTrees(c);
    paintPalm(c, {262, 332}, {265, 265}, {255, 200}, 131);
    paintPalm(c, {272, 332}, {275, 282}, {290, 230}, 132);
    paintRightTree(c);
    paintStandingStones(c);
    paintCamelAndRider(c);
    paintGrain(c);
    QImage image = c.toImage();
    paintExplanatoryPanel(image);
    return image;
}
