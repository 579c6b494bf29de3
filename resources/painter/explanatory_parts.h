#pragma once

// The parts of the explanatory picture. Each source file paints some of them
// onto the canvas; paintExplanatoryPicture lays them down from the back to
// the front.

#include "resources/painter/explanatory_canvas.h"

namespace explanatory {

constexpr int kWidth = 599;
constexpr int kHeight = 480;

// The sky down to the horizon at row 198, and the sand below it
// (explanatory_ground.cpp).
void paintSky(Canvas& c);
void paintSand(Canvas& c);
void paintCreases(Canvas& c);
void paintCastShadows(Canvas& c);
// The sand's colour on row y before shading, for sand heaped against what
// stands on it.
Rgb sandBase(float y);

// The monuments and the sphinx (explanatory_monuments.cpp).
void paintMonuments(Canvas& c);
void paintSphinx(Canvas& c);

// The small things just above the text panel: the ruins, the standing
// stones, the camel and its rider (explanatory_figures.cpp).
void paintRuins(Canvas& c);
void paintStandingStones(Canvas& c);
void paintCamelAndRider(Canvas& c);

// The trees and the palms (explanatory_trees.cpp).
void paintLeftTrees(Canvas& c);
void paintPalms(Canvas& c);
void paintRightTree(Canvas& c);

} // namespace explanatory
