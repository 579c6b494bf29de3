#include "resources/painter/calculator_picture.h"

#include "resources/painter/calculator_panel.h"
#include "resources/painter/caption_font.h"
#include "resources/painter/random.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 626;
constexpr int kHeight = 476;

const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kBlack = qRgb(0x00, 0x00, 0x00);
const QRgb kRed = qRgb(0xFF, 0x00, 0x00);
const QRgb kPink = qRgb(0xFF, 0x80, 0x80);
const QRgb kNavy = qRgb(0x00, 0x00, 0x80);
const QRgb kGrey = qRgb(0x80, 0x80, 0x80);
const QRgb kYellow = qRgb(0xFF, 0xFF, 0x00);
const QRgb kPurple = qRgb(0x80, 0x00, 0x80);
const QRgb kTeal = qRgb(0x00, 0x80, 0x80);
const QRgb kOlive = qRgb(0x80, 0x80, 0x00);
const QRgb kBlue = qRgb(0x00, 0x00, 0xFF);
const QRgb kGreen = qRgb(0x00, 0xFF, 0x00);
const QRgb kDarkGreen = qRgb(0x00, 0x80, 0x00);
const QRgb kLavender = qRgb(0xC0, 0xC0, 0xFF);
const QRgb kLightCyan = qRgb(0xC0, 0xFF, 0xFF);
const QRgb kCaptionBlue = qRgb(0x00, 0x00, 0xC0);

// The drawing of the solid stays inside this rectangle.
const QRect kDrawingArea(QPoint(45, 47), QPoint(468, 360));

// The points of the drawing.
const QPoint kApex(235, 47);
const QPoint kLeftCorner(46, 272);
const QPoint kFrontCorner(296, 359);
const QPoint kRightCorner(466, 227);
const QPoint kBackCorner(225, 142);
const QPoint kFaceHeightFoot(388, 287);
constexpr int kAxisX = 235;
constexpr int kAxisTop = 57;
constexpr int kAxisBottom = 248;

// The line drawing of the solid, painted straight into the picture; a pixel
// that would fall outside the drawing's bounds is left out.
class LineDrawing
{
public:
    explicit LineDrawing(QImage& image) : image_(image) {}

    void put(QPoint p, QRgb colour)
    {
        if (kDrawingArea.contains(p))
            image_.setPixel(p, colour);
    }

    QRgb at(QPoint p) const { return image_.pixel(p); }

private:
    QImage& image_;
};

// A line walked one pixel at a time along its longer axis. Each step gives
// the pixel nearest to the true line, and the direction across the line.
struct Walk {
    std::vector<QPoint> centres;
    QPoint across; // (1, 0) for steep lines, (0, 1) for flat ones
};

Walk walkLine(QPoint from, QPoint to)
{
    Walk walk;
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool steep = std::abs(dy) >= std::abs(dx);
    const int steps = steep ? std::abs(dy) : std::abs(dx);
    walk.across = steep ? QPoint(1, 0) : QPoint(0, 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        walk.centres.emplace_back(int(std::lround(from.x() + dx * t)),
                                  int(std::lround(from.y() + dy * t)));
    }
    return walk;
}

// The solid edges: red, about 3 pixels wide, textured like a checkerboard on
// every other row, with a broken fringe of navy and grey along one or both
// sides and, on some edges, scattered yellow pixels along one side.
struct SolidEdge {
    QPoint from;
    QPoint to;
    bool fringeBefore; // fringe on the side of smaller x (steep) or y (flat)
    bool fringeAfter;
    int yellowSide; // -1, +1, or 0 for none
};

void paintSolidEdges(LineDrawing& drawing, Random& random)
{
    const std::array<SolidEdge, 5> edges = {{
        {kApex, kLeftCorner, true, true, -1},         // left lateral edge
        {kApex, kFrontCorner, false, true, +1},       // front lateral edge
        {kApex, kRightCorner, true, true, 0},         // right lateral edge
        {kLeftCorner, kFrontCorner, false, true, +1}, // left front base edge
        {kRightCorner, kFrontCorner, true, false, 0}, // right front base edge
    }};

    std::vector<QPoint> fringe;
    std::vector<Walk> walks;
    for (const SolidEdge& edge : edges) {
        const Walk walk = walkLine(edge.from, edge.to);
        for (const QPoint& c : walk.centres) {
            for (int side : {-1, +1}) {
                const QPoint p = c + walk.across * (2 * side);
                const bool hasFringe = side < 0 ? edge.fringeBefore : edge.fringeAfter;
                fringe.push_back(p);
                if (hasFringe) {
                    const int roll = random.between(0, 99);
                    if (roll < 50)
                        drawing.put(p, kNavy);
                    else if (roll < 72)
                        drawing.put(p, kGrey);
                    else if (side == edge.yellowSide && roll < 86)
                        drawing.put(p, kYellow);
                } else if (side == edge.yellowSide && random.chance(18)) {
                    drawing.put(p, kYellow);
                }
            }
        }
        walks.push_back(walk);
    }

    // The red body over all fringes: full rows (odd y) alternate with rows
    // on which only every other pixel (even x) is set; the corners and the
    // apex fall on set pixels.
    std::vector<QPoint> body;
    for (const Walk& walk : walks) {
        for (const QPoint& c : walk.centres) {
            for (int k = -1; k <= 1; ++k) {
                const QPoint p = c + walk.across * k;
                body.push_back(p);
                if (p.y() % 2 == 1 || p.x() % 2 == 0)
                    drawing.put(p, kRed);
            }
        }
    }

    // About fifty single pixels of other colours among the fringes.
    const std::array<QRgb, 4> specks = {kOlive, kBlue, kGreen, kDarkGreen};
    int placed = 0;
    while (placed < 50) {
        const QPoint p = fringe[std::size_t(random.between(0, int(fringe.size()) - 1))];
        const QRgb now = drawing.at(p);
        if (now == kRed || now == kTeal || now == kPurple)
            continue;
        drawing.put(p, specks[std::size_t(random.between(0, 3))]);
        ++placed;
    }
}

// A hidden base edge: pink dashes of 16-20 pixels, about 3 pixels wide,
// separated by gaps of 12-15 pixels that each hold one or two small navy
// marks with a few grey pixels.
void paintDashedEdge(LineDrawing& drawing, Random& random, QPoint from, QPoint to)
{
    const Walk walk = walkLine(from, to);
    const double length = std::hypot(double(to.x() - from.x()), double(to.y() - from.y()));
    const double stepLength = length / double(walk.centres.size() - 1);

    std::size_t i = 0;
    while (i < walk.centres.size()) {
        const int dash = random.between(16, 20);
        const auto dashSteps = std::size_t(std::lround(dash / stepLength));
        for (std::size_t k = 0; k < dashSteps && i < walk.centres.size(); ++k, ++i)
            for (int d = -1; d <= 1; ++d)
                drawing.put(walk.centres[i] + walk.across * d, kPink);

        const int gap = random.between(12, 15);
        const auto gapSteps = std::size_t(std::lround(gap / stepLength));
        const int marks = random.between(1, 2);
        for (int m = 0; m < marks; ++m) {
            const std::size_t offset =
                marks == 1 ? gapSteps / 2 : (m == 0 ? gapSteps / 3 : 2 * gapSteps / 3);
            const std::size_t at = i + offset;
            if (at + 1 >= walk.centres.size())
                break;
            const QPoint c = walk.centres[at];
            drawing.put(c, kNavy);
            drawing.put(walk.centres[at + 1], kNavy);
            drawing.put(c + walk.across * random.between(-1, 1), kNavy);
            drawing.put(c - walk.across, kGrey);
            if (random.chance(50))
                drawing.put(walk.centres[at + 1] + walk.across, kGrey);
        }
        i += gapSteps;
    }
}

// The axis: a dotted line 2 pixels wide at x 235-236, purple on x 235 and on
// every other row of x 236, with navy on both sides; the purple is broken
// into runs of 1-15 rows by breaks of 1-6 rows that hold only navy or nothing.
void paintAxis(LineDrawing& drawing, Random& random)
{
    int y = kAxisTop;
    bool inRun = true;
    while (y <= kAxisBottom) {
        const int rows = inRun ? random.between(1, 15) : random.between(1, 6);
        // The last rows always belong to a run, so the axis reaches its foot.
        const int end = std::min(y + rows - 1, kAxisBottom);
        for (int r = y; r <= end; ++r) {
            const bool purpleRow = inRun || r > kAxisBottom - 2;
            if (purpleRow) {
                drawing.put({kAxisX, r}, kPurple);
                drawing.put({kAxisX + 1, r}, r % 2 == 0 ? kPurple : kNavy);
                if (random.chance(85))
                    drawing.put({kAxisX - 1, r}, kNavy);
                if (random.chance(85))
                    drawing.put({kAxisX + 2, r}, kNavy);
            } else if (random.chance(40)) {
                drawing.put({kAxisX + random.between(-1, 1), r}, kNavy);
            }
        }
        y = end + 1;
        inRun = !inRun;
    }
}

// The face height: 2 to 3 pixels of teal with navy pixels along both sides.
void paintFaceHeight(LineDrawing& drawing, Random& random)
{
    const Walk walk = walkLine(kApex, kFaceHeightFoot);
    for (const QPoint& c : walk.centres) {
        const int right = random.chance(50) ? 1 : 0;
        for (int k = -1; k <= right; ++k)
            drawing.put(c + walk.across * k, kTeal);
        if (random.chance(85))
            drawing.put(c - walk.across * 2, kNavy);
        if (random.chance(85))
            drawing.put(c + walk.across * (right + 1), kNavy);
    }
}

// A caption box: flat fill, 1-pixel black outline, one line of text centred
// horizontally with its baseline on the tenth row below the top outline.
struct CaptionBox {
    QRect rect;
    QRgb fill;
    QRgb ink;
    const char* text;
};

void paintCaptionBox(QImage& image, const CaptionBox& box)
{
    QPainter painter(&image);
    painter.fillRect(box.rect, QColor::fromRgb(box.fill));
    painter.end();
    const QRect& r = box.rect;
    for (int x = r.left(); x <= r.right(); ++x) {
        image.setPixel(x, r.top(), kBlack);
        image.setPixel(x, r.bottom(), kBlack);
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        image.setPixel(r.left(), y, kBlack);
        image.setPixel(r.right(), y, kBlack);
    }
    const QString text = QString::fromUtf8(box.text);
    const int x = r.left() + (r.width() - captionTextWidth(text)) / 2;
    drawCaptionText(image, x, r.top() + 10, text, box.ink);
}

void paintCaptionBoxes(QImage& image)
{
    const std::array<CaptionBox, 7> boxes = {{
        {QRect(QPoint(10, 319), QPoint(146, 343)), kLavender, kNavy, "altezza"},
        {QRect(QPoint(10, 346), QPoint(146, 370)), kLavender, kNavy, "lato"},
        {QRect(QPoint(292, 317), QPoint(429, 342)), kLightCyan, kCaptionBlue, "altezza del fuoco"},
        {QRect(QPoint(292, 345), QPoint(428, 372)), kLightCyan, kCaptionBlue,
         "lato all'altezza del  fuoco"},
        {QRect(QPoint(293, 375), QPoint(429, 399)), kLightCyan, kCaptionBlue, "spigolo"},
        {QRect(QPoint(293, 402), QPoint(429, 427)), kLightCyan, kCaptionBlue,
         "altezza faccia laterale"},
        {QRect(QPoint(293, 429), QPoint(429, 453)), kLightCyan, kCaptionBlue,
         "superficie della base"},
    }};
    for (const CaptionBox& box : boxes)
        paintCaptionBox(image, box);
}

} // namespace

QImage paintCalculatorPicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kWhite);

    Random random(0x7A2B0E5Cu);
    LineDrawing drawing(image);
    paintDashedEdge(drawing, random, kLeftCorner, kBackCorner);
    paintDashedEdge(drawing, random, kBackCorner, kRightCorner);
    paintAxis(drawing, random);
    paintFaceHeight(drawing, random);
    paintSolidEdges(drawing, random);

    // Lines that reach a caption box run on under it.
    paintCaptionBoxes(image);

    if (!paintInstructionPanel(image))
        return {};
    return image;
}
