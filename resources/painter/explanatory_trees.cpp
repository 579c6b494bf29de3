// The broad trees and the date palms.

#include "resources/painter/explanatory_parts.h"
#include "resources/painter/random.h"

#include <QPainterPath>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace explanatory {

namespace {

// A trunk or branch along a quadratic curve, tapering from wBase to wTip.
struct Limb {
    QPointF base, control, tip;
    float wBase, wTip;
};

QPainterPath limbOutline(const Limb& limb)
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

void paintBark(Canvas& c, const QPainterPath& shape, std::uint32_t seed)
{
    const Mask m = Mask::fromPath(kWidth, kHeight, shape);
    paintRounded(c, m, hex(0x3A2A1E), hex(0x5E4632), hex(0x8E7052), 2, 0.10f, seed);
}

struct Crown {
    float cx, cy, rx, ry; // the envelope of the foliage
    int clumps;
    float rMin, rMax;
};

// Foliage made of many leafy clumps, lit from the upper right both as a whole
// crown and clump by clump, with ragged edges and a few gaps.
void paintFoliage(Canvas& c, const std::vector<Crown>& crowns, std::uint64_t seed)
{
    struct Clump {
        float x, y, r;
        const Crown* crown;
    };
    Random random(seed);
    std::vector<Clump> clumps;
    for (const Crown& cr : crowns) {
        int made = 0;
        while (made < cr.clumps) {
            const float u = random.uniform(-1, 1), v = random.uniform(-1, 1);
            if (u * u + v * v > 1)
                continue;
            const float r = random.uniform(cr.rMin, cr.rMax);
            clumps.push_back(
                {cr.cx + u * (cr.rx - r * 0.7f), cr.cy + v * (cr.ry - r * 0.7f), r, &cr});
            ++made;
        }
    }
    // Upper clumps first, so the lower and nearer ones overlap them.
    std::stable_sort(clumps.begin(), clumps.end(),
                     [](const Clump& a, const Clump& b) { return a.y < b.y; });
    const Rgb deep = hex(0x2E241A), dark = hex(0x4E3E2E), base = hex(0x7E644C),
              light = hex(0x9C8460), sunlit = hex(0xB4A072);
    const float lx = 0.62f, ly = -0.52f, lz = 0.58f;
    std::uint32_t s = std::uint32_t(seed);
    for (const Clump& b : clumps) {
        ++s;
        const Crown& cr = *b.crown;
        for (int y = int(b.y - b.r - 2); y <= int(b.y + b.r + 2); ++y)
            for (int x = int(b.x - b.r - 2); x <= int(b.x + b.r + 2); ++x) {
                if (x < 0 || x >= kWidth || y < 0 || y >= kHeight)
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

void paintTree(Canvas& c, const Tree& tree)
{
    std::uint32_t seed = tree.seed;
    for (const Limb& l : tree.limbs)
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
void paintPalm(Canvas& c, QPointF foot, QPointF bend, QPointF crown, std::uint64_t seed)
{
    const QPainterPath trunk = limbOutline({foot, bend, crown, 5.2f, 3.4f});
    const Mask tm = Mask::fromPath(kWidth, kHeight, trunk);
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
        const float ang =
            -3.14159265f
            * (-0.12f + 1.24f * spread);   // from below right, over the top, to below left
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
                const QPointF tip =
                    p + (dir * 0.5 + n * (0.85 * side)) * leafLen + QPointF(0, 1.6 * t + 0.6);
                QPainterPath leaf(p);
                leaf.quadTo(p + (dir * 0.4 + n * (0.9 * side)) * leafLen * 0.6, tip);
                leaves.addPath(leaf);
            }
        }
    }
    const Mask lm = Mask::fromStroke(kWidth, kHeight, leaves, 0.6);
    const Mask rm = Mask::fromStroke(kWidth, kHeight, ribs, 1.2);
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
        paintRounded(c, Mask::fromPath(kWidth, kHeight, d), hex(0x4A2812), hex(0x7A4420),
                     hex(0xA86A34), 1, 0.05f, std::uint32_t(seed) + 9 + k);
    }
}

} // namespace

void paintLeftTrees(Canvas& c)
{
    paintTree(c, leftTrees());
}

// Two tall date palms just left of the centre.
void paintPalms(Canvas& c)
{
    paintPalm(c, {262, 332}, {265, 265}, {255, 200}, 131);
    paintPalm(c, {272, 332}, {275, 282}, {290, 230}, 132);
}

void paintRightTree(Canvas& c)
{
    paintTree(c, rightTree());
}

} // namespace explanatory
