#include "calculator/form1.h"

#include "calculator/measures.h"
#include "calculator/number_text.h"
#include "platform/background_picture.h"
#include "platform/message_box.h"
#include "platform/picture_file.h"
#include "platform/print_window.h"
#include "platform/text_box.h"
#include "platform/window_services.h"

#include <QLabel>
#include <QLocale>
#include <QMenuBar>

#include <limits>

namespace tarvole {

namespace {

constexpr int kClientWidth = 626;
constexpr int kClientHeight = 462;

// The window's own font, which the result labels take: a regular sans-serif
// at the classic dialog size. Every property of it is set here, so nothing of
// the desktop's font reaches the window. At 8 pt the longest texts the
// calculator writes, 22 characters such as "-2.84522521076944E+153", show
// whole inside a result label with a few pixels to spare; 9 pt would cut them.
QFont windowFont()
{
    QFont font(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, 8,
               QFont::Normal, false);
    font.setStyleHint(QFont::SansSerif);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QPalette whiteOn(QPalette p)
{
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    return p;
}

platform::TextBox* makeTextBox(QWidget* parent, const char* name, QRect rect)
{
    auto* box = new platform::TextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(rect);
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPointSizeF(12);
    box->setFont(font);
    QPalette p = whiteOn(box->palette());
    p.setColor(QPalette::Text, Qt::black);
    box->setPalette(p);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    return box;
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect rect)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setAutoFillBackground(true);
    label->setPalette(whiteOn(label->palette()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* makeResultLabel(QWidget* parent, const char* name, QRect rect)
{
    QLabel* label = makeLabel(parent, name, rect);
    label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    return label;
}

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString(57, QLatin1Char(' ')) + QStringLiteral("T A R V O L E"));

    client_ = new platform::BackgroundPicture(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setBackgroundColour(Qt::white);
    // Stored in the form the screen takes, and shown from where it lies.
    client_->setPicture(
        platform::readPixmapFile(QStringLiteral(":/images/form1_background_rgb32.bmp")));
    setCentralWidget(client_);

    setFont(windowFont());

    // Created in tab order, so the two boxes are the only tab stops and the
    // labels never take the focus.
    alte = makeTextBox(client_, "alte", {147, 320, 119, 23});
    lat = makeTextBox(client_, "lat", {146, 346, 121, 25});
    Label2 = makeLabel(client_, "Label2", {402, 4, 219, 133});
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(11.25);
    Label2->setFont(arial);
    Label2->setAlignment(Qt::AlignCenter);
    altfu = makeResultLabel(client_, "altfu", {434, 316, 141, 27});
    sup = makeResultLabel(client_, "sup", {434, 432, 141, 25});
    altf = makeResultLabel(client_, "altf", {434, 404, 141, 27});
    spi = makeResultLabel(client_, "spi", {434, 374, 141, 27});
    latfu = makeResultLabel(client_, "latfu", {434, 346, 141, 25});
    setTabOrder(alte, lat);

    lat->setKeyPressHandler([this](short& KeyAscii) { lat_KeyPress(KeyAscii); });
    alte->setKeyPressHandler([this](short& KeyAscii) { alte_KeyPress(KeyAscii); });

    buildMenu();
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    alte->setFocus();
}

QWidget& Form1::clientArea()
{
    return *client_;
}

void Form1::lat_KeyPress(short& KeyAscii)
{
    keyPress(*lat, KeyAscii, measures_from_side);
}

void Form1::alte_KeyPress(short& KeyAscii)
{
    keyPress(*alte, KeyAscii, measures_from_height);
}

// The key has not entered the box yet: the comma test sees the text before it.
void Form1::keyPress(platform::TextBox& box, short keyAscii, Computation compute)
{
    if (box.text().contains(QLatin1Char(',')))
        platform::messageBox(this, QStringLiteral("USA IL PUNTO COME SEPARATORE DEI DECIMALI!"));
    if (keyAscii != 13)
        return;

    const QByteArray text = box.text().toUtf8();
    const std::optional<double> number =
        read_number(std::string_view(text.constData(), std::size_t(text.size())));
    const std::optional<Measures> measures = number ? compute(*number) : std::nullopt;
    if (!measures) {
        // Too large for a double: every text stays as it was.
        platform::messageBox(this, QStringLiteral("VALORE TROPPO GRANDE!"));
        return;
    }
    writeBack(*measures);
}

void Form1::writeBack(const Measures& m)
{
    const std::string separator = QLocale().decimalPoint().toStdString();
    const auto text = [&](double v) { return QString::fromStdString(write_number(v, separator)); };
    lat->replaceText(text(m.side));
    sup->setText(text(m.area));
    alte->replaceText(text(m.height));
    spi->setText(text(m.edge));
    altf->setText(text(m.faceHeight));
    altfu->setText(text(m.focusHeight));
    latfu->setText(text(m.focusSide));
}

void Form1::buildMenu()
{
    mnfile = menuBar()->addMenu(QStringLiteral("&File"));
    mnfile->setObjectName(QStringLiteral("mnfile"));
    // A drop-down is a window of its own and takes no font from this one.
    mnfile->setFont(font());

    const auto command = [this](QAction* action, const char* name, QKeySequence shortcut,
                                void (Form1::*handler)()) {
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    nuovi = command(mnfile->addAction(QStringLiteral("&Nuovi dati")), "nuovi", Qt::Key_F5,
                    &Form1::nuovi_Click);
    printf = command(mnfile->addAction(QStringLiteral("&Stampa")), "printf", Qt::Key_F12,
                     &Form1::printf_Click);
    vafora = command(mnfile->addAction(QStringLiteral("&Esci")), "vafora", Qt::CTRL | Qt::Key_Q,
                     &Form1::vafora_Click);
    // A title of the menu bar that is itself a command, with no drop-down.
    about = command(menuBar()->addAction(QStringLiteral("?")), "about", {}, &Form1::about_Click);
}

void Form1::nuovi_Click()
{
    // The write-back order of the Enter computation.
    lat->clear();
    sup->clear();
    alte->clear();
    spi->clear();
    altf->clear();
    altfu->clear();
    latfu->clear();
}

namespace {

QString printFailureText(platform::PrintFailure failure)
{
    using platform::PrintFailure;
    switch (failure) {
    case PrintFailure::ModuleNotLoaded:
        return QStringLiteral(
            "STAMPA NON RIUSCITA: IMPOSSIBILE CARICARE IL MODULO DI STAMPA DEL PROGRAMMA.");
    case PrintFailure::NoPrintService:
        return QStringLiteral("STAMPA NON RIUSCITA: IL SERVIZIO DI STAMPA NON È ATTIVO.");
    case PrintFailure::ServiceNotResponding:
        return QStringLiteral("STAMPA NON RIUSCITA: IL SERVIZIO DI STAMPA NON RISPONDE.");
    case PrintFailure::NoDefaultPrinter:
        return QStringLiteral("STAMPA NON RIUSCITA: NESSUNA STAMPANTE PREDEFINITA.");
    case PrintFailure::PrinterStopped:
        return QStringLiteral("STAMPA NON RIUSCITA: LA STAMPANTE PREDEFINITA È FERMA.");
    case PrintFailure::PrinterNotAccepting:
        return QStringLiteral("STAMPA NON RIUSCITA: LA STAMPANTE PREDEFINITA NON ACCETTA LAVORI.");
    case PrintFailure::PrinterUnavailable:
        return QStringLiteral("STAMPA NON RIUSCITA: LA STAMPANTE PREDEFINITA NON È DISPONIBILE.");
    case PrintFailure::JobNotStarted:
        return QStringLiteral("STAMPA NON RIUSCITA: IMPOSSIBILE AVVIARE IL LAVORO DI STAMPA.");
    case PrintFailure::JobNotFinished:
        return QStringLiteral("STAMPA NON RIUSCITA: IMPOSSIBILE COMPLETARE IL LAVORO DI STAMPA.");
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace

void Form1::printf_Click()
{
    // A print that failed is told to the user; the window stays as it was.
    if (const auto failure = platform::printWindow(clientArea()))
        platform::messageBox(this, printFailureText(*failure));
}

void Form1::vafora_Click()
{
    platform::endProgram();
}

void Form1::about_Click()
{
    platform::messageBox(
        this, QStringLiteral(
                  "TARVOLE - programma per Velisto e per quelli che apprezzano il suo lavoro"));
}

} // namespace tarvole
