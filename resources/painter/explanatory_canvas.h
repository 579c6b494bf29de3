#pragma once

// Small painting toolkit for the explanatory picture: a floating-point canvas,
// deterministic noise, coverage masks and a shading helper. Everything here is
// pure arithmetic on integers and floats (no clocks, no library random
// generators, no fonts), so the same binary paints the same pixels every run.

#include <QImage>
#include <QPainterPath>

#include <cstdint>
#include <vector>

namespace explanatory {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, float t);
Rgb scaled(Rgb c, float k);
Rgb offset(Rgb c, float d);
float clamp01(float v);
float smoothstep(float e0, float e1, float v);

// Stateless noise. white() is uncorrelated per pixel in [-1, 1];
// value() is smooth lattice noise in [-1, 1] with one lattice cell per unit;
// fbm() sums octaves of value().
float white(int x, int y, std::uint32_t seed);
float value(float x, float y, std::uint32_t seed);
float fbm(float x, float y, int octaves, std::uint32_t seed);

// Coverage of a shape per pixel, 0..1, over the whole picture.
class Mask
{
public:
    Mask(int width, int height);
    static Mask fromPath(int width, int height, const QPainterPath& path);
    static Mask fromStroke(int width, int height, const QPainterPath& path, double penWidth);

    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const;
    void set(int x, int y, float v) { a_[static_cast<std::size_t>(y) * w_ + x] = v; }
    Mask blurred(int radius) const; // two box-blur passes each way

    // Smallest rectangle holding every covered pixel (x0, y0, x1, y1 inclusive).
    int x0() const { return x0_; }
    int y0() const { return y0_; }
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    void updateBounds();

private:
    int w_, h_;
    std::vector<float> a_;
    int x0_ = 0, y0_ = 0, x1_ = -1, y1_ = -1;
};

// A colour to blend over one pixel, and how strongly (0 leaves it as it is).
struct Tint {
    Rgb colour;
    float strength = 1.0f;
};

// The painting in progress: a colour of three floats for every pixel, so that
// layers of paint blend without rounding; it is cut to 8 bits a channel only
// at the end.
class Canvas
{
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    Rgb at(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    void blend(int x, int y, Rgb c, float alpha);
    QImage toImage() const; // rounds to 8 bits a channel, RGB32

    // Blends a colour over every pixel the mask covers, as strongly as the
    // pixel is covered times `strength`.
    void blendThrough(const Mask& mask, Rgb colour, float strength);

    // The same with the colour and the strength chosen pixel by pixel:
    // tintAt(x, y) gives the Tint of one covered pixel.
    template <typename TintAt> void blendThrough(const Mask& mask, TintAt tintAt)
    {
        for (int y = mask.y0(); y <= mask.y1(); ++y)
            for (int x = mask.x0(); x <= mask.x1(); ++x) {
                const Tint tint = tintAt(x, y);
                blend(x, y, tint.colour, mask.at(x, y) * tint.strength);
            }
    }

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

// The closed outline through the given points, in order.
QPainterPath closedPath(const std::vector<QPointF>& points);

// Paints a solid object given by its mask, rounded by a light from the upper
// right: pixels near the right edge tend to `lit`, near the left edge to
// `shade`, the interior stays `mid`; `grain` adds surface texture.
void paintRounded(Canvas& canvas, const Mask& mask, Rgb shade, Rgb mid, Rgb lit, int blurRadius,
                  float grain, std::uint32_t seed);

} // namespace explanatory
