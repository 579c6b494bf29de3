#pragma once

#include <QPixmap>
#include <QWidget>

namespace tarvole::platform {

// A borderless picture control: it shows its picture unscaled from its own
// top-left corner, keeps its own size, and reports clicks.
class ClickablePicture : public QWidget
{
    Q_OBJECT

public:
    explicit ClickablePicture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);

signals:
    // A press and a release of the left button, both on the control.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace tarvole::platform
