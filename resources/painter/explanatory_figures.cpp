// The small things just above the text panel: the ruins at the far left,
// the two standing stones and the camel with its rider.

#include "resources/painter/explanatory_parts.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace explanatory {

void paintRuins(Canvas& c)
{
    // One palette shared by the walls and the fallen blocks; the columns use their own colours.
    const Rgb shade = hex(0x846A50), mid = hex(0xAE8E68), lit = hex(0xD2B48A);
    // Broken walls, drawn as jagged outlines resting on the sand.
    // clang-format off
    const std::vector<std::vector<QPointF>> walls = {
        {{-2, 326}, {-2, 305}, {4, 304}, {6, 307}, {11, 306}, {13, 310}, {20, 309}, {22, 326}},
        {{36, 327}, {36, 314}, {42, 313}, {44, 316}, {50, 315}, {53, 318}, {60, 317}, {63, 320}, {70, 319}, {72, 327}},
        {{78, 326}, {78, 318}, {84, 317}, {86, 320}, {92, 321}, {94, 326}},
    };
    // clang-format on
    std::uint32_t seed = 71;
    // Each shape takes the next seed, so the grain differs from wall to wall.
    for (const auto& pts : walls) {
        const Mask m = Mask::fromPath(kWidth, kHeight, closedPath(pts));
        paintRounded(c, m, shade, mid, lit, 1, 0.06f, seed++);
        // Courses of masonry.
        c.blendThrough(m, [&](int x, int y) {
            // Reads the pixel paintRounded has just painted and darkens it to 88 % on every row
            // where (y - 300) % 3 is 0; the mask's coverage scales the strength, so pixels outside
            // the wall stay as they are. Above y = 300 the remainder is negative or zero, e.g. y =
            // 298 gives -2 and y = 297 gives 0, so the rows stay three apart.
            return Tint{scaled(c.at(x, y), 0.88f), (y - 300) % 3 == 0 ? 0.7f : 0.0f};
        });
    }
    // Column stumps with a lit right side.
    const QRectF columns[] = {{26, 300, 5, 27}, {31.5, 306, 4.5, 21}, {99, 311, 4, 16}};
    for (const QRectF& r : columns) {
        QPainterPath p;
        p.addRect(r);
        const Mask m = Mask::fromPath(kWidth, kHeight, p);
        paintRounded(c, m, hex(0x7A604A), hex(0xAA8C68), hex(0xD6BA90), 1, 0.08f, seed++);
        // Caps each column with a pale line one pixel wider on each side, weighted by the coverage
        // of the row beneath, so partly covered edge pixels get a fainter highlight.
        for (int x = int(r.left()) - 1; x <= int(r.right()) + 1; ++x)
            c.blend(x, int(r.top()), hex(0xE8D2AA), 0.4f * m.at(x, int(r.top()) + 1));
    }
    // Fallen blocks.
    const QRectF blocks[] = {{23, 324, 7, 3.5}, {66, 324, 6, 3}, {106, 325, 5, 2.5}};
    for (const QRectF& r : blocks) {
        QPainterPath p;
        // Corners of radius 1 soften the block outlines.
        p.addRoundedRect(r, 1, 1);
        paintRounded(c, Mask::fromPath(kWidth, kHeight, p), shade, mid, lit, 1, 0.06f, seed++);
    }
}

void paintStandingStones(Canvas& c)
{
    // clang-format off
    const std::vector<std::vector<QPointF>> stones = {
        {{231, 344}, {231.8, 322}, {233, 318.5}, {236.5, 317}, {239, 320.5}, {239.8, 326}, {240, 344}},
        {{242, 344}, {242.3, 328}, {243.5, 324.5}, {247, 323.5}, {248.6, 327}, {249, 344}},
    };
    // clang-format on
    std::uint32_t seed = 81;
    // The stones take seeds from 81 on and a stronger grain, 0.12, for a rougher surface.
    for (const auto& pts : stones) {
        paintRounded(c, Mask::fromPath(kWidth, kHeight, closedPath(pts)), hex(0x5E4E40),
                     hex(0x8A765E), hex(0xBCA27E), 1, 0.12f, seed++);
    }
}

void paintCamelAndRider(Canvas& c)
{
    const Rgb shade = hex(0x6A4630), mid = hex(0x9C6E46), lit = hex(0xC8985E);
    // Legs first, the far pair darker.
    struct Leg {
        QPointF hip, knee, foot;
        bool far;
    };
    const Leg legs[] = {
        {{305, 330}, {303.5, 338}, {304, 345.5}, true},
        {{320, 330}, {321.5, 338}, {320.5, 345.5}, true},
        {{308, 330}, {308.5, 338}, {307.5, 345.5}, false},
        {{323, 330}, {324.5, 338}, {325.5, 345.5}, false},
    };
    // Painting order is the layering: legs go first so the body, painted later, covers the hips.
    for (const Leg& l : legs) {
        QPainterPath p(l.hip);
        p.lineTo(l.knee);
        p.lineTo(l.foot);
        const Mask m = Mask::fromStroke(kWidth, kHeight, p, 1.5);
        // Far legs darken shade to 80 % and mid to 75 % but keep lit, so their right flanks still
        // catch light; all four legs share seed 91.
        paintRounded(c, m, scaled(shade, l.far ? 0.8f : 1.0f), scaled(mid, l.far ? 0.75f : 1.0f),
                     lit, 1, 0.05f, 91);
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
    // Neck and body overlap; WindingFill fills the overlap instead of leaving the hole that Qt's
    // default odd-even rule would cut.
    body.addPath(neck);
    body.setFillRule(Qt::WindingFill);
    // Blur radius 2 gives the large body a broader rounding than the thin parts.
    paintRounded(c, Mask::fromPath(kWidth, kHeight, body), shade, mid, lit, 2, 0.06f, 92);
    // Tail.
    {
        QPainterPath t(QPointF(326.5, 325));
        t.quadTo(328.5, 328, 327.8, 332);
        // Passing shade as both shade and mid keeps the tail dark except towards mid on its lit
        // side; grain 0 keeps noise off a stroke under a pixel wide.
        paintRounded(c, Mask::fromStroke(kWidth, kHeight, t, 0.9), shade, shade, mid, 1, 0.0f, 93);
    }
    // Saddle cloth in faded red.
    const QPainterPath saddle = closedPath({{310, 320}, {319, 319}, {320.5, 326}, {310.5, 327}});
    // Painted after the body, so the cloth lies over it.
    paintRounded(c, Mask::fromPath(kWidth, kHeight, saddle), hex(0x5E2A22), hex(0x8A3E2E),
                 hex(0xB45C40), 1, 0.08f, 94);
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
    // Robe, head and turban follow in that order, so the turban overlaps the top of the head.
    paintRounded(c, Mask::fromPath(kWidth, kHeight, robe), hex(0x8E96A0), hex(0xCFCBC2),
                 hex(0xF2EEE4), 1, 0.05f, 95);
    QPainterPath head;
    head.addEllipse(QPointF(315.3, 309.3), 2.0, 2.2);
    paintRounded(c, Mask::fromPath(kWidth, kHeight, head), hex(0x5C3C28), hex(0x7E5438),
                 hex(0xA87850), 1, 0.0f, 96);
    QPainterPath turban;
    turban.addEllipse(QPointF(315.5, 307.8), 2.3, 1.4);
    paintRounded(c, Mask::fromPath(kWidth, kHeight, turban), hex(0xA8AAAE), hex(0xE4E0D8),
                 hex(0xFFFCF4), 1, 0.0f, 97);
    // A stick held forward.
    QPainterPath stick(QPointF(313, 317));
    stick.lineTo(306, 312);
    // Drawn last, so the stick lies over everything painted before it.
    paintRounded(c, Mask::fromStroke(kWidth, kHeight, stick, 0.7), hex(0x3E2A1C), hex(0x4E3524),
                 hex(0x6E4E34), 1, 0.0f, 98);
}

} // namespace explanatory
