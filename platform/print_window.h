#pragma once
// Printing an image of a window on the default printer.

#include "platform/print_service/print_failure.h"

#include <optional>

class QWidget;

namespace tarvole::platform {

// Prints an image of `clientArea` (the window's client area, below any menu
// bar) on the default printer, with no dialog and no options, one screen pixel
// to 1/96 inch at the top left corner of the printable area. Returns nothing
// once the printer's scheduler has the job, or else what went wrong; the
// window is left as it was either way. The job goes under the application
// title (application_title.h).
//
// The printing itself is done by the print module beside the program, loaded
// here at the first print and kept loaded.
std::optional<PrintFailure> printWindow(QWidget& clientArea);

} // namespace tarvole::platform
