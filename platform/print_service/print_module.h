#pragma once
// The print module is a library of its own, built beside the program, that the
// program loads from its own folder when the print command first runs: so the
// CUPS client library and the drawing of PDF pages are never loaded at
// start-up. The module has one entry point, found by its name; the loader and
// the module take its name and type from here.

#include "platform/print_service/print_failure.h"

class QImage;
class QString;

namespace tarvole::platform {

inline constexpr char kPrintEntryPointName[] = "tarvole_print_image";

// Prints `image` on the default printer, under `title` as the job's name.
// Returns 0 once the scheduler has the whole job, or else a PrintFailure.
using PrintEntryPoint = int (*)(const QImage& image, const QString& title);

} // namespace tarvole::platform
