// Resident memory across many decimal-separator warnings: the calculator
// window is shown, `lat` holds "1," and real key events go into it, a digit and
// a Backspace in turn, so every key raises the warning. Each box is answered
// with Enter once it has been drawn. After a warm-up the program prints how
// much the resident set grew over the measured warnings.
//
//   tarvole_bench_warning_memory [warnings] [warm-up warnings]
#include "calculator/form1.h"
#include "platform/picture_file.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The resident set of this process in kB, as the kernel counts it.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// A key pressed and released in `target`.
void key(QWidget* target, Qt::Key k, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Answers every message box with Enter as soon as it has been drawn, the way a
// user closes it.
class Answerer : public QObject
{
public:
    int answered() const { return answered_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* box = qobject_cast<QMessageBox*>(object); box && box != pending_) {
                pending_ = box;
                QTimer::singleShot(0, box, [this, box] {
                    key(box, Qt::Key_Return, QStringLiteral("\r"));
                    ++answered_;
                });
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    QPointer<QMessageBox> pending_;
    int answered_ = 0;
};

// `count` warnings: a digit and a Backspace in turn, in a box that keeps its comma.
void raiseWarnings(QLineEdit* box, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            key(box, Qt::Key_5, QStringLiteral("5"));
        else
            key(box, Qt::Key_Backspace, QStringLiteral("\b"));
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(
        tarvole::platform::readIconFile(QStringLiteral(":/images/tarvole.ico")));
    const int warnings = argc > 1 ? std::stoi(argv[1]) : 1000;
    const int warmUp = argc > 2 ? std::stoi(argv[2]) : 200;

    tarvole::Form1 form;
    form.show();
    auto* lat = form.findChild<QLineEdit*>(QStringLiteral("lat"));
    lat->setText(QStringLiteral("1,"));
    lat->setFocus();
    QApplication::processEvents();

    Answerer answerer;
    app.installEventFilter(&answerer);

    raiseWarnings(lat, warmUp);
    const long before = residentKiB();
    raiseWarnings(lat, warnings);
    const long after = residentKiB();

    if (answerer.answered() != warmUp + warnings || lat->text() != QStringLiteral("1,")) {
        std::fprintf(stderr, "warning_memory: %d boxes answered of %d, lat holds \"%s\"\n",
                     answerer.answered(), warmUp + warnings, qPrintable(lat->text()));
        return 1;
    }
    std::printf("warnings %d\nwarm_up %d\nrss_before_kib %ld\nrss_after_kib %ld\ngrowth_kib %ld\n",
                warnings, warmUp, before, after, after - before);
    return 0;
}
