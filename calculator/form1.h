#pragma once
// The calculator window. The user types a side into `lat` or a height into
// `alte` and presses Enter; the box's key-press handler reads its text as a
// number (number_text.h), derives the seven measures (measures.h) and writes
// them back as texts in the fixed order lat, sup, alte, spi, altf, altfu,
// latfu. The values live only in these controls; the window keeps no state.
// Every key in a box that already holds a comma first shows a warning that
// the full stop is the decimal separator.
//
// The menu bar gives four commands: new data (empties the seven controls),
// print (the client area, on the default printer), exit and about.

#include <QMainWindow>

#include <optional>

class QAction;
class QLabel;
class QMenu;

namespace tarvole {

struct Measures;

namespace platform {
class BackgroundPicture;
class TextBox;
} // namespace platform

class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The client area below the menu bar, which holds the picture and the controls.
    QWidget& clientArea();

private:
    void lat_KeyPress(short& KeyAscii);
    void alte_KeyPress(short& KeyAscii);

    using Computation = std::optional<Measures> (*)(double);
    void keyPress(platform::TextBox& box, short keyAscii, Computation compute);
    void writeBack(const Measures& m);

    void buildMenu();
    void nuovi_Click();
    void printf_Click();
    void vafora_Click();
    void about_Click();

    platform::BackgroundPicture* client_ = nullptr;
    platform::TextBox* alte = nullptr;
    platform::TextBox* lat = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* altfu = nullptr;
    QLabel* sup = nullptr;
    QLabel* altf = nullptr;
    QLabel* spi = nullptr;
    QLabel* latfu = nullptr;

    QMenu* mnfile = nullptr;
    QAction* nuovi = nullptr;
    QAction* printf = nullptr;
    QAction* vafora = nullptr;
    QAction* about = nullptr;
};

} // namespace tarvole
