// The one entry point of the print module.

#include "platform/print_service/print_module.h"
#include "platform/print_service/print_service.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT int tarvole_print_image(const QImage& image, const QString& title)
{
    const std::optional<tarvole::platform::PrintFailure> failure =
        tarvole::platform::printOnDefaultPrinter(image, title);
    // Success becomes 0 and a failure becomes its enumerator's value, which starts at 1, so 0
    // never means a failure.
    return failure ? static_cast<int>(*failure) : 0;
}

// The build fails if this signature drifts from the type the loader casts to.
static_assert(std::is_same_v<decltype(&tarvole_print_image), tarvole::platform::PrintEntryPoint>,
              "the loader calls the entry point through PrintEntryPoint");
