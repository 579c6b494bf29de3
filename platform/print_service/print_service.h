#pragma once
// The print service, on the CUPS scheduler through its client library. It
// takes the default printer, checks that the printer is neither stopped nor
// refusing jobs, reads the printer's default paper and the margins around its
// printable area, draws the image on that paper as a one-page PDF
// (pdf_page.h) and sends it as a job to that printer only. There is no
// fallback: when the default printer cannot take the job, nothing is printed
// anywhere and the failure says why.
//
// All the exchanges of one print share a time limit of a few seconds, so a
// scheduler that takes the connection but never answers is reported as such
// and never holds the caller longer.

#include "platform/print_service/print_failure.h"

#include <QImage>
#include <QString>

#include <optional>

namespace tarvole::platform {

// Prints `image` at 96 pixels to the inch at the top left corner of the
// printable area, under `title` as the job's name. Nothing on success.
std::optional<PrintFailure> printOnDefaultPrinter(const QImage& image, const QString& title);

} // namespace tarvole::platform
