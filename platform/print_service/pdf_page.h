#pragma once
// One printed page, drawn as a PDF document.

#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

namespace tarvole::platform {

// A sheet of paper as a printer takes it, in millimetres: its size, and the
// margins around the area the printer can print on.
struct Paper {
    QSizeF size;
    QMarginsF margins;
};

// A one-page PDF document of `paper` showing `image` at 96 pixels to the inch
// (of its device-independent size), its top left corner at the top left corner
// of the printable area; `title` is the document's title. Empty when the page
// cannot be drawn.
QByteArray pdfPage(const QImage& image, const Paper& paper, const QString& title);

} // namespace tarvole::platform
