#pragma once

#include "platform/background_picture.h"

namespace tarvole::platform {

// A borderless picture control: it shows its picture unscaled from its own
// top-left corner, keeps its own size, and reports clicks. Below the picture
// the window behind it shows through.
class ClickablePicture : public BackgroundPicture
{
    Q_OBJECT

public:
    explicit ClickablePicture(QWidget* parent = nullptr);

signals:
    // A press and a release of the left button, both on the control.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace tarvole::platform
