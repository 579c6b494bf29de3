// The monuments on the horizon and the sphinx's head in the sand.

#include "resources/painter/explanatory_parts.h"

#include <QPainterPath>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace explanatory {

namespace {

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

void paintFace(Canvas& c, const Monument& m, const Mask& face, Rgb base, bool lit)
{
    const Rgb air = hex(0xD6C6B8);
    const float h = float(m.front.y() - m.apex.y());
    for (int y = face.y0(); y <= face.y1(); ++y) {
        const float depth = (y - float(m.apex.y())) / h; // 0 at the apex, 1 at the base
        const float course = (y - float(m.apex.y())) / m.course;
        const int row = int(std::floor(course));
        const float inRow = course - float(row);
        for (int x = face.x0(); x <= face.x1(); ++x) {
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
            const float block =
                0.035f * white(int(std::floor((x + shift) / blockW)), row, m.seed + 1);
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

void paintMonument(Canvas& c, const Monument& m)
{
    const Mask shaded = Mask::fromPath(kWidth, kHeight, closedPath({m.apex, m.left, m.front}));
    const Mask sunny = Mask::fromPath(kWidth, kHeight, closedPath({m.apex, m.front, m.right}));
    paintFace(c, m, shaded, hex(m.shadedColour), false);
    paintFace(c, m, sunny, hex(m.litColour), true);
    if (m.shadowEdge) {
        QPainterPath side(m.apex);
        side.lineTo(m.left);
        c.blendThrough(Mask::fromStroke(kWidth, kHeight, side, 1.0), hex(0x4E3626), 0.9f);
    }
    // A thin bright edge where the sunlit face meets the shaded one.
    QPainterPath ridge(m.apex);
    ridge.lineTo(m.front);
    const Mask edge = Mask::fromStroke(kWidth, kHeight, ridge.translated(0.5, 0), 0.7);
    c.blendThrough(edge, mix(hex(0xDDB887), hex(0xD6C6B8), m.haze), 0.45f);
    // Sand drifted against the foot.
    const float footY = float(std::max(m.left.y(), m.right.y()));
    for (int y = int(footY) - 6; y <= int(m.front.y()) + 1; ++y)
        for (int x = int(m.left.x()); x <= int(m.right.x()); ++x) {
            if (x < 0 || x >= kWidth)
                continue;
            const float drift = 3.0f + 2.5f * fbm(x / 12.0f, 0.5f, 3, m.seed + 5)
                                + 1.5f * value(x / 3.0f, y, m.seed + 6);
            const float a = smoothstep(float(m.front.y()) - drift - 1.0f,
                                       float(m.front.y()) - drift + 1.5f, float(y));
            if (shaded.at(x, y) + sunny.at(x, y) > 0.0f)
                c.blend(x, y, scaled(sandBase(199.0f), 0.98f + 0.04f * white(x, y, m.seed + 7)),
                        a * 0.85f);
        }
}

} // namespace

void paintMonuments(Canvas& c)
{
    // clang-format off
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
    // clang-format on
    for (const Monument& m : monuments)
        paintMonument(c, m);
}

void paintSphinx(Canvas& c)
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
    const Mask clothMask = Mask::fromPath(kWidth, kHeight, cloth);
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
    const Mask faceMask = Mask::fromPath(kWidth, kHeight, face);
    paintRounded(c, faceMask, hex(0x9A7456), hex(0xC49A6C), hex(0xE2BC88), 2, 0.06f, 63);
    // Eyes, nose and mouth in shadow; a worn patch on the cheek.
    struct Dab {
        float x, y, rx, ry, k;
    };
    const Dab dabs[] = {{359, 224, 2.2f, 1.0f, 0.62f},    {366.5f, 224, 2.0f, 0.9f, 0.7f},
                        {362, 229.5f, 1.2f, 2.3f, 0.82f}, {363, 234.5f, 3.0f, 0.7f, 0.7f},
                        {357, 230, 1.5f, 2.5f, 0.88f},    {363, 220.5f, 4.0f, 0.6f, 0.85f}};
    for (const Dab& d : dabs)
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
            col = scaled(col, 1.0f + 0.05f * u + 0.04f * smoothstep(crest + 3.0f, crest, float(y))
                                  + 0.03f * fbm(x / 6.0f, y / 3.0f, 2, 65));
            c.blend(x, y, col, a * (1.0f - smoothstep(252.0f, 258.0f, float(y))));
        }
}

} // namespace explanatory
