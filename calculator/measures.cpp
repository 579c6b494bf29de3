#include "calculator/measures.h"

#include <cmath>

namespace tarvole {

namespace {

// The steps both entry points share, once side, area and height are known.
std::optional<Measures> complete(double side, double area, double height)
{
    // Once the area is finite nothing later can overflow, so this one check
    // makes the result all or nothing.
    if (!std::isfinite(area))
        return std::nullopt;

    Measures m;
    m.side = side;
    m.area = area;
    m.height = height;
    const double halfDiagonal = std::sqrt(squared(side) / 2);
    m.edge = std::sqrt(squared(halfDiagonal) + squared(height));
    m.faceHeight = std::sqrt(squared(m.edge) - squared(side / 2));
    m.focusHeight = height / 3;
    m.focusSide = m.focusHeight * kPi;
    return m;
}

} // namespace

std::optional<Measures> measures_from_side(double side)
{
    const double area = side * side;
    const double height = (side * 2) / kPi;
    return complete(side, area, height);
}

std::optional<Measures> measures_from_height(double height)
{
    const double side = (height * kPi) / 2;
    const double area = side * side;
    return complete(side, area, height);
}

} // namespace tarvole
