#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace tarvole::platform {

// A client area that draws a picture at its own size from its top-left corner,
// never scaled; where the area is larger the background colour shows. Without
// a colour of its own it shows the platform's default window background.
class BackgroundPicture : public QWidget
{
    Q_OBJECT

public:
    explicit BackgroundPicture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    void setBackgroundColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace tarvole::platform
