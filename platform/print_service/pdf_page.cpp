#include "platform/print_service/pdf_page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tarvole::platform {

namespace {

// Screen pixels per inch: the image keeps the size it has on a 96 dpi screen.
constexpr qreal kScreenDpi = 96.0;
// The page's own unit, fine enough to place the image to a small part of a pixel.
constexpr int kPageDpi = 1200;

} // namespace

QByteArray pdfPage(const QImage& image, const Paper& paper, const QString& title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(title);
        writer.setResolution(kPageDpi);
        // A size within a few points of a standard one is that standard size,
        // so the page says A4 or Letter where the printer measures its paper
        // in whole points or hundredths of a millimetre.
        const QPageLayout layout(
            QPageSize(paper.size, QPageSize::Millimeter, {}, QPageSize::FuzzyMatch),
            QPageLayout::Portrait, paper.margins, QPageLayout::Millimeter);
        if (!layout.isValid() || !writer.setPageLayout(layout))
            return {};

        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        // Kept lossless, so that the texts print sharp.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        // The painter's origin is the top left corner of the printable area.
        const QSizeF onPaper = image.deviceIndependentSize() * (writer.resolution() / kScreenDpi);
        painter.drawImage(QRectF(QPointF(0, 0), onPaper), image);
        if (!painter.end())
            return {};
    }
    return pdf;
}

} // namespace tarvole::platform
