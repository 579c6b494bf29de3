#pragma once
// The start screen: the explanatory picture with the start picture `Picture1`
// in its bottom right corner. A click on `Picture1` hands over to the
// calculator window: `Form1` is shown, created then, and only after that the
// start screen is hidden, for the rest of the run.

#include "platform/background_picture.h"
#include "platform/form_instance.h"

namespace tarvole {

class Form1;

namespace platform {
class ClickablePicture;
}

class inizia : public platform::BackgroundPicture
{
    Q_OBJECT

public:
    explicit inizia(platform::FormInstance<Form1>& form1, QWidget* parent = nullptr);

private:
    void Picture1_Click();

    platform::FormInstance<Form1>& form1_;
    platform::ClickablePicture* Picture1 = nullptr;
};

} // namespace tarvole
