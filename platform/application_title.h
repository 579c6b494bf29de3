#pragma once

#include <QStringView>

namespace tarvole::platform {

// The program's name as the user sees it: the caption of every message box
// and the name under which a print job goes to the printer.
inline constexpr QStringView kApplicationTitle = u"Tarvole";

} // namespace tarvole::platform
