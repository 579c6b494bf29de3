#pragma once

#include <QImage>

// The calculator window's background: 626 x 476 pixels. A line drawing of the
// apex solid, seven caption boxes naming the input boxes and the result
// labels, and a pale-yellow instruction panel at the top right.
QImage paintCalculatorPicture();
