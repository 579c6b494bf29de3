#pragma once
// The arithmetic at the heart of the calculator: from the side of the square
// base, or from the height, derive all seven measures of the apex solid.
//
// The solid's proportions are fixed: height = 2 * side / pi. Every step is one
// IEEE double operation in a fixed order, so the results are the same to the
// last bit on every machine (the build forbids fused multiply-add).
//
// The only failure is overflow: when the area of the base does not fit in a
// double (a side beyond 1.3407807929942596e154, a height beyond
// 8.535675632308307e153) no measure is produced at all.

#include <optional>

namespace tarvole {

// 4 * atan(1): the double nearest pi.
inline constexpr double kPi = 3.141592653589793;

struct Measures {
    double side = 0;        // side of the square base
    double area = 0;        // area of the base
    double height = 0;      // height of the apex above the base
    double edge = 0;        // lateral edge, base corner to apex
    double faceHeight = 0;  // height of a lateral face
    double focusHeight = 0; // one third of the height
    double focusSide = 0;   // side of the cross-section at the focus height
};

// The correctly rounded square, x * x. The computation relies on this exact
// rounding; a general power function may miss it by one unit in the last place.
constexpr double squared(double x)
{
    return x * x;
}

// Each returns the seven measures, or nothing when the computation overflows.
// Zero and negative values are accepted; the given measure comes back unchanged.
std::optional<Measures> measures_from_side(double side);
std::optional<Measures> measures_from_height(double height);

} // namespace tarvole
