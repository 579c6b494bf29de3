#include "platform/print_window.h"

#include "platform/application_title.h"
#include "platform/print_service/print_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLibrary>
#include <QPixmap>
#include <QWidget>

namespace tarvole::platform {

std::optional<PrintFailure> printWindow(QWidget& clientArea)
{
    // Taken before anything else, so the page shows the window exactly as it
    // is now; taking it changes nothing in the window.
    const QImage image = clientArea.grab().toImage();

    // By its full path in the program's own folder, never by a search path.
    // The library stays loaded once this QLibrary is gone.
    QLibrary module(QDir(QCoreApplication::applicationDirPath())
                        .filePath(QStringLiteral(TARVOLE_PRINT_MODULE_FILE)));
    const auto print = reinterpret_cast<PrintEntryPoint>(module.resolve(kPrintEntryPointName));
    if (!print)
        return PrintFailure::ModuleNotLoaded;

    const int failure = print(image, kApplicationTitle.toString());
    if (failure == 0)
        return std::nullopt;
    return static_cast<PrintFailure>(failure);
}

} // namespace tarvole::platform
