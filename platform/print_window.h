#pragma once
// Printing an image of a window on the default printer.

#include <optional>

#include <QString>

class QWidget;

namespace tarvole::platform {

// Prints an image of `clientArea` (the window's client area, below any menu bar) on the default printer,
// with no dialog and no options. Returns nothing on success, or an Italian message for the user saying
// that printing did not succeed and why.
std::optional<QString> printWindow(QWidget& clientArea);

} // namespace tarvole::platform
