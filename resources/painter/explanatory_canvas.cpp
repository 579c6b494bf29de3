/*
 * Provides the numeric core for painting: colour arithmetic on float triples, hash noise that
 * depends only on integer coordinates and a seed, coverage masks that QPainter rasterises into
 * 8-bit greyscale and that are then turned into floats, and a float canvas that masks blend into.
 * A shape usually becomes a Mask, which may be blurred and is then handed to Canvas::blendThrough
 * or paintRounded. Both walk only the mask's bounding rectangle, so a mask needs updateBounds
 * after its coverage is filled.
 */
#include "resources/painter/explanatory_canvas.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace explanatory {

// Splits 0xRRGGBB into channels on a 0..255 scale, not 0..1; for example 0x102030 gives 16, 32,
// 48.
Rgb hex(std::uint32_t rgb)
{
    return {float((rgb >> 16) & 0xFF), float((rgb >> 8) & 0xFF), float(rgb & 0xFF)};
}

Rgb mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(Rgb c, float k)
{
    return {c.r * k, c.g * k, c.b * k};
}

Rgb offset(Rgb c, float d)
{
    return {c.r + d, c.g + d, c.b + d};
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// With e0 = 0 and e1 = 1, v = 0.25 gives 0.15625 and v = 0.5 gives 0.5; values past the edges
// clamp to 0 or 1.
float smoothstep(float e0, float e1, float v)
{
    const float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

namespace {

// Mixes both coordinates and the seed through multiplies, a rotate and xor-shifts, so neighbouring
// lattice points get unrelated values; negative coordinates arrive wrapped to unsigned, which
// stays deterministic.
std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= x * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= y * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float unit(std::uint32_t h) // [-1, 1]
{
    // Keeps the top 24 bits, 0..16777215, so 0 maps to -1 and 16777215 to 1.
    return float(h >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

} // namespace

float white(int x, int y, std::uint32_t seed)
{
    return unit(hash3(std::uint32_t(x), std::uint32_t(y), seed));
}

float value(float x, float y, std::uint32_t seed)
{
    // Bilinear interpolation of four lattice values, with the fractions eased like smoothstep so
    // cell borders leave no creases; x = 2.25 gives ix = 2 and an eased tx of 0.15625.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = unit(hash3(std::uint32_t(ix), std::uint32_t(iy), seed));
    const float b = unit(hash3(std::uint32_t(ix + 1), std::uint32_t(iy), seed));
    const float c = unit(hash3(std::uint32_t(ix), std::uint32_t(iy + 1), seed));
    const float d = unit(hash3(std::uint32_t(ix + 1), std::uint32_t(iy + 1), seed));
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, int octaves, std::uint32_t seed)
{
    // Amplitude halves and frequency roughly doubles per octave, and the seed steps by 101;
    // dividing by the summed amplitudes (0.9375 for four octaves) keeps the result in [-1, 1].
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value(x, y, seed + std::uint32_t(i) * 101u);
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
        amp *= 0.5f;
    }
    return sum / norm;
}

Mask::Mask(int width, int height)
    : w_(width), h_(height), a_(static_cast<std::size_t>(width) * height, 0.0f)
{}

float Mask::at(int x, int y) const
{
    // Coverage outside the picture reads as zero, so blurs and gradients can sample past the
    // edges.
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return 0.0f;
    return a_[static_cast<std::size_t>(y) * w_ + x];
}

namespace {

Mask fromImage(const QImage& img)
{
    // Grayscale8 holds one byte per pixel, so line[x] is pixel x's coverage, with 255 mapping to
    // 1.0.
    Mask m(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            m.set(x, y, float(line[x]) / 255.0f);
    }
    m.updateBounds();
    return m;
}

QImage blankCoverage(int width, int height)
{
    QImage img(width, height, QImage::Format_Grayscale8);
    img.fill(0);
    return img;
}

} // namespace

Mask Mask::fromPath(int width, int height, const QPainterPath& path)
{
    QImage img = blankCoverage(width, height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(path);
    p.end();
    return fromImage(img);
}

Mask Mask::fromStroke(int width, int height, const QPainterPath& path, double penWidth)
{
    QImage img = blankCoverage(width, height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // With no brush only the stroke is rasterised, giving a band penWidth wide with round ends.
    p.setPen(QPen(QColor(255, 255, 255), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.end();
    return fromImage(img);
}

void Mask::updateBounds()
{
    // Starting inverted means a mask with no positive pixel keeps x1 = -1 < x0, which every
    // consumer loop treats as empty.
    x0_ = w_;
    y0_ = h_;
    x1_ = -1;
    y1_ = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (a_[static_cast<std::size_t>(y) * w_ + x] > 0.0f) {
                x0_ = std::min(x0_, x);
                x1_ = std::max(x1_, x);
                y0_ = std::min(y0_, y);
                y1_ = std::max(y1_, y);
            }
}

Mask Mask::blurred(int radius) const
{
    Mask out = *this;
    if (radius <= 0)
        return out;
    std::vector<float> tmp(a_.size());
    // Samples outside the picture add nothing but still count in n, so coverage fades at the
    // picture edges; radius 1 gives n = 3.
    const float n = float(2 * radius + 1);
    // Two horizontal-then-vertical box passes give a smoother kernel; the second pass reads the
    // first pass's result through out.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k)
                    s += out.at(x + k, y);
                tmp[static_cast<std::size_t>(y) * w_ + x] = s / n;
            }
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < h_)
                        s += tmp[static_cast<std::size_t>(yy) * w_ + x];
                }
                out.a_[static_cast<std::size_t>(y) * w_ + x] = s / n;
            }
    }
    // Each pass spreads coverage by radius pixels, so the bounds grow by 2 * radius, clipped to
    // the picture.
    out.x0_ = std::max(0, x0_ - 2 * radius);
    out.y0_ = std::max(0, y0_ - 2 * radius);
    out.x1_ = std::min(w_ - 1, x1_ + 2 * radius);
    out.y1_ = std::min(h_ - 1, y1_ + 2 * radius);
    return out;
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height)
{}

void Canvas::blend(int x, int y, Rgb c, float alpha)
{
    // Alpha is capped at 1, where the colour replaces the pixel outright.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0.0f)
        return;
    Rgb& d = at(x, y);
    d = mix(d, c, std::min(alpha, 1.0f));
}

void Canvas::blendThrough(const Mask& mask, Rgb colour, float strength)
{
    blendThrough(mask, [&](int, int) { return Tint{colour, strength}; });
}

QImage Canvas::toImage() const
{
    QImage img(w_, h_, QImage::Format_RGB32);
    // Painting can push channels past 0..255, so they are rounded and clamped.
    auto channel = [](float v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < h_; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w_; ++x) {
            const Rgb c = at(x, y);
            line[x] = qRgb(channel(c.r), channel(c.g), channel(c.b));
        }
    }
    return img;
}

QPainterPath closedPath(const std::vector<QPointF>& points)
{
    // points must not be empty, since front() is taken unchecked.
    QPainterPath path(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

void paintRounded(Canvas& canvas, const Mask& mask, Rgb shade, Rgb mid, Rgb lit, int blurRadius,
                  float grain, std::uint32_t seed)
{
    if (mask.x1() < mask.x0())
        return;
    // Blurring turns the hard outline into a ramp, so the gradient is nonzero over a band inside
    // the edge.
    const Mask soft = mask.blurred(blurRadius);
    // Light comes from the right and a little from above.
    const float lx = 0.88f, ly = -0.47f;
    // A wider blur flattens the gradient, so the gain grows with the radius; radius 1 gives 4.4.
    const float gain = 2.2f * float(blurRadius + 1);
    for (int y = mask.y0(); y <= mask.y1(); ++y)
        for (int x = mask.x0(); x <= mask.x1(); ++x) {
            const float a = mask.at(x, y);
            if (a <= 0.0f)
                continue;
            // On a right-hand edge coverage falls to the right, so gx is negative and l positive,
            // towards lit; gx = -0.2, gy = 0 and radius 1 give l = 0.88 * 0.2 * 4.4, about 0.77.
            const float gx = (soft.at(x + 1, y) - soft.at(x - 1, y)) * 0.5f;
            const float gy = (soft.at(x, y + 1) - soft.at(x, y - 1)) * 0.5f;
            const float l = std::clamp(-(gx * lx + gy * ly) * gain, -1.0f, 1.0f);
            Rgb c = l > 0 ? mix(mid, lit, l) : mix(mid, shade, -l);
            const float t =
                grain * (0.6f * white(x, y, seed) + 0.4f * value(x * 0.7f, y * 0.7f, seed + 7));
            c = scaled(c, 1.0f + t);
            canvas.blend(x, y, c, a);
        }
}

} // namespace explanatory
