#pragma once

#include <QImage>

// The calculator picture's instruction panel: pale yellow at x 405-623,
// y 12-125, with a soft right edge and five lines of heavy bold italic
// instructions, which the window's label Label2 covers all but the edge of.
// False if the instructions' font file cannot be read.
bool paintInstructionPanel(QImage& image);
