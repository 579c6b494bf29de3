#include "print_window.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QWidget>

namespace tarvole::platform {

namespace {

// Screen pixels per inch: the image keeps the size the window has on a 96 dpi screen.
constexpr qreal kScreenDpi = 96.0;

QString noDefaultPrinter()
{
    return QStringLiteral("STAMPA NON RIUSCITA: NESSUNA STAMPANTE PREDEFINITA.");
}

QString printerUnavailable()
{
    return QStringLiteral("STAMPA NON RIUSCITA: LA STAMPANTE PREDEFINITA NON È DISPONIBILE.");
}

QString printerStopped()
{
    return QStringLiteral("STAMPA NON RIUSCITA: LA STAMPANTE PREDEFINITA È FERMA.");
}

QString jobNotStarted()
{
    return QStringLiteral("STAMPA NON RIUSCITA: IMPOSSIBILE AVVIARE IL LAVORO DI STAMPA.");
}

QString jobNotFinished()
{
    return QStringLiteral("STAMPA NON RIUSCITA: IMPOSSIBILE COMPLETARE IL LAVORO DI STAMPA.");
}

} // namespace

std::optional<QString> printWindow(QWidget& clientArea)
{
    // Only the default printer will do. Left alone, QPrinter would take the first
    // queue when none is the default, or quietly turn into a PDF writer when
    // there is no queue at all; neither is what the user asked for.
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return noDefaultPrinter();
    // A stopped queue would hold the job with no word to the user.
    if (defaultPrinter.state() == QPrinter::Error)
        return printerStopped();

    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat
        || printer.printerName() != defaultPrinter.printerName())
        return printerUnavailable();

    // The printer's own paper, and the whole area it can print on: the image
    // goes to the top left corner of that area.
    printer.setPageSize(defaultPrinter.defaultPageSize());
    printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
    printer.setDocName(QGuiApplication::applicationDisplayName());

    // The image is taken before the job starts, so it shows the window exactly
    // as it is now; taking it changes nothing in the window.
    const QPixmap image = clientArea.grab();

    QPainter painter;
    if (!painter.begin(&printer))
        return jobNotStarted();
    // Kept lossless, so that the texts print sharp.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // True size: one screen pixel is 1/96 inch on paper.
    const qreal scale = printer.resolution() / kScreenDpi;
    const QSizeF onPaper = image.deviceIndependentSize() * scale;
    painter.drawPixmap(QRectF(QPointF(0, 0), onPaper), image, QRectF(image.rect()));
    if (!painter.end() || printer.printerState() == QPrinter::Error
        || printer.printerState() == QPrinter::Aborted)
        return jobNotFinished();
    return std::nullopt;
}

} // namespace tarvole::platform
