#pragma once

class QString;
class QWidget;

namespace tarvole::platform {

// A modal box with `text`, an OK button only and no icon, captioned with the
// application title (application_title.h). Returns once the user has closed it.
void messageBox(QWidget* parent, const QString& text);

} // namespace tarvole::platform
