#include "resources/painter/start_picture.h"

#include <QPolygonF>

#include <algorithm>
#include <vector>

namespace {

constexpr int kWidth = 97;
constexpr int kHeight = 40;

// The face of the button: x 4-92, y 4-37.
constexpr int kFaceLeft = 4;
constexpr int kFaceRight = 92;
constexpr int kFaceBottom = 37;
constexpr int kBlackFrom = 88;    // the face is black from this column on
constexpr int kShadeFromRow = 34; // the face darkens to black over rows 34-37

const QRgb kOlive = qRgb(0xB4, 0xB3, 0x00);
const QRgb kYellow = qRgb(0xFF, 0xFF, 0x00);
const QRgb kHalfShade = qRgb(0xA3, 0xA3, 0x41);
const QRgb kDarkLine = qRgb(0x3F, 0x3F, 0x3F);
const QRgb kBevelLight = qRgb(0xFA, 0xF8, 0xD8);
const QRgb kBevelGrey = qRgb(0xE0, 0xE0, 0xDE);

int mix(int from, int to, double t)
{
    return int(from + (to - from) * t + 0.5);
}

QRgb mixRgb(QRgb from, QRgb to, double t)
{
    return qRgb(mix(qRed(from), qRed(to), t), mix(qGreen(from), qGreen(to), t),
                mix(qBlue(from), qBlue(to), t));
}

QRgb faceColour(int x, int y)
{
    double level = std::clamp(double(kBlackFrom - x) / double(kBlackFrom - kFaceLeft), 0.0, 1.0);
    if (y >= kShadeFromRow)
        level *= double(kFaceBottom - y) / double(kFaceBottom - kShadeFromRow + 1);
    return mixRgb(qRgb(0, 0, 0), kOlive, level);
}

// The top bevel fades from the pale yellow to light grey over its right part.
QRgb topBevelColour(int x)
{
    constexpr int kFadeFrom = 30;
    const double t = std::clamp(double(x - kFadeFrom) / double(kFaceRight - kFadeFrom), 0.0, 1.0);
    return mixRgb(kBevelLight, kBevelGrey, t);
}

// One capital of "INIZIA": polygons in a box 17 pixels high, with strokes
// 3 pixels wide; a pixel belongs to the letter if its centre lies inside.
struct Letter {
    int left;
    std::vector<QPolygonF> parts;
};

QPolygonF rect(double x0, double y0, double x1, double y1)
{
    return QPolygonF({QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)});
}

QPolygonF quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return QPolygonF({a, b, c, d});
}

constexpr double kLetterHeight = 17;

Letter letterI(int left)
{
    return {left, {rect(0, 0, 3, kLetterHeight)}};
}

Letter letterN(int left)
{
    return {left,
            {rect(0, 0, 3, kLetterHeight), rect(9, 0, 12, kLetterHeight),
             quad({0, 0}, {3.6, 0}, {12, kLetterHeight}, {8.4, kLetterHeight})}};
}

Letter letterZ(int left)
{
    return {left,
            {rect(0, 0, 11, 3), rect(0, 14, 11, kLetterHeight),
             quad({7.4, 3}, {11, 3}, {3.6, 14}, {0, 14})}};
}

Letter letterA(int left)
{
    return {left,
            {quad({5, 0}, {8, 0}, {3, kLetterHeight}, {0, kLetterHeight}),
             quad({5, 0}, {8, 0}, {13, kLetterHeight}, {10, kLetterHeight}), rect(2, 10, 11, 13)}};
}

} // namespace

QImage paintStartPicture()
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0)); // the rim and everything not painted below

    for (int y = 4; y <= kFaceBottom; ++y)
        for (int x = kFaceLeft; x <= kFaceRight; ++x)
            img.setPixel(x, y, faceColour(x, y));

    // Dark line along the top and the left, just inside the rim.
    for (int x = 1; x <= kFaceRight; ++x)
        img.setPixel(x, 1, kDarkLine);
    for (int y = 1; y <= kFaceBottom; ++y)
        img.setPixel(1, y, kDarkLine);

    // The light bevel, two pixels wide, with mitred ends.
    for (int band = 0; band < 2; ++band) {
        const int at = 2 + band;
        for (int x = at; x <= kFaceRight - band; ++x)
            img.setPixel(x, at, topBevelColour(x));
        for (int y = at; y <= kFaceBottom - band; ++y)
            img.setPixel(at, y, kBevelLight);
    }

    // The word, yellow pixels first, at x 16-81, y 11-27.
    constexpr int kWordTop = 11;
    const std::vector<Letter> word = {letterI(16), letterN(23), letterI(39),
                                      letterZ(46), letterI(61), letterA(69)};
    std::vector<bool> yellow(std::size_t(kWidth * kHeight), false);
    auto isYellow = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kWidth && y < kHeight && yellow[std::size_t(y * kWidth + x)];
    };
    for (const Letter& letter : word) {
        for (int y = 0; y < int(kLetterHeight); ++y) {
            for (int x = 0; x < 14; ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                for (const QPolygonF& part : letter.parts) {
                    if (part.containsPoint(centre, Qt::OddEvenFill)) {
                        yellow[std::size_t((kWordTop + y) * kWidth + letter.left + x)] = true;
                        break;
                    }
                }
            }
        }
    }

    // Embossing: a black shadow right of and below each stroke, an olive
    // half-shade left of it.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (isYellow(x, y))
                img.setPixel(x, y, kYellow);
            else if (isYellow(x - 1, y) || isYellow(x, y - 1) || isYellow(x - 1, y - 1))
                img.setPixel(x, y, qRgb(0, 0, 0));
            else if (isYellow(x + 1, y))
                img.setPixel(x, y, kHalfShade);
        }
    }
    return img;
}
