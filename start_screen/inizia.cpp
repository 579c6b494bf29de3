#include "start_screen/inizia.h"

#include "calculator/form1.h"
#include "platform/clickable_picture.h"
#include "platform/picture_file.h"
#include "platform/window_services.h"

namespace tarvole {

inizia::inizia(platform::FormInstance<Form1>& form1, QWidget* parent)
    : platform::BackgroundPicture(parent), form1_(form1)
{
    setObjectName(QStringLiteral("inizia"));
    setWindowTitle(QString(55, QLatin1Char(' ')) + QStringLiteral("T A R V O L E"));
    // The window shows the application's icon. Both pictures are stored in
    // the form the screen takes, and shown from where they lie.
    setPicture(platform::readPixmapFile(QStringLiteral(":/images/explanatory_rgb32.bmp")));

    // The control is 41 rows high and reaches two rows below the client area;
    // neither it nor the window is resized to fit.
    Picture1 = new platform::ClickablePicture(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(488, 440, 97, 41);
    Picture1->setPicture(
        platform::readPixmapFile(QStringLiteral(":/images/start_button_rgb32.bmp")));
    connect(Picture1, &platform::ClickablePicture::clicked, this, [this] { Picture1_Click(); });

    resize(597, 479);
}

void inizia::Picture1_Click()
{
    platform::showWindow(form1_());
    // Hidden, not closed: it stays in existence, with its state, to the end.
    hide();
}

} // namespace tarvole
