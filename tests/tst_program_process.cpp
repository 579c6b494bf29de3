// The built program, run as a real process on its own Xvfb server with no
// window manager: the start screen maps, a click on the start picture hands
// over to the calculator window, a side typed into `lat` is computed, each
// way of ending the program ends the process with exit status 0, and F12
// prints the window on a private CUPS scheduler through the print module,
// which the program loads only then.
//
// Screenshots of the whole screen go to a temporary folder of each test,
// kept for a person to look at when the test fails.

#include "tests/support/cups_scheduler.h"
#include "tests/support/printed_page.h"
#include "tests/support/x11_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using tarvole::test::CupsScheduler;
using tarvole::x11::Rect;
using tarvole::x11::Session;
using tarvole::x11::WindowId;

namespace {

const std::string kStartScreenCaption = std::string(55, ' ') + "T A R V O L E";
const std::string kCalculatorCaption = std::string(57, ' ') + "T A R V O L E";

// Generous for a sanitizer build on a loaded machine; each case still ends in
// a few seconds when things go right.
constexpr int kMapTimeoutMs = 20000;
constexpr int kEndTimeoutMs = 10000;

// Rectangles in the client areas, in pixels.
const Rect kPicture1{488, 440, 97, 41};
const Rect kLatBox{146, 346, 121, 25};
const Rect kSupLabel{434, 432, 141, 25};
const Rect kAltfuLabel{434, 316, 141, 27};
constexpr int kCalculatorClientHeight = 462;

QPoint centre(const Rect& client, const Rect& r, int clientTop = 0)
{
    return {client.x + r.x + r.width / 2, client.y + clientTop + r.y + r.height / 2};
}

// The inside of a control, without its border.
Rect inside(const Rect& r, int dy)
{
    return {r.x + 3, r.y + dy + 3, r.width - 6, r.height - 6};
}

enum class Ending { CloseCalculatorWindow, CtrlQ };

// The start screen and the calculator window after the hand-over, and where
// the calculator window's client area starts below its menu bar.
struct HandedOver {
    WindowId start = 0;
    WindowId calculator = 0;
    int clientTop = 0;
};

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestProgramProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startScreenCloseEndsProgram();
    void handOverThenEnd_data();
    void handOverThenEnd();
    void printsThroughTheLoadedModule();

private:
    bool startProgram();
    // Starts the program; fails the test unless its start screen maps.
    void startToStartScreen(WindowId& start);
    // Starts the program and clicks the start picture; fails the test unless
    // the calculator window maps and the start screen goes.
    void handOver(HandedOver& windows);
    // Types 10 and Enter into `lat`; fails the test unless the measures appear.
    void enterSide(const HandedOver& windows);
    // The libraries mapped into the running program.
    QString programMaps();
    // Waits, pumping X events, until `done` holds; false on time-out or when
    // the program ended first.
    bool waitFor(const std::function<bool()>& done, int timeoutMs);
    bool waitForEnd();
    QString programOutput();
    QString screenshot(const QString& name);

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> program_;
    std::unique_ptr<Session> x_;
    QString display_;
    QByteArray output_;
};

void TestProgramProcess::init()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QVERIFY2(!xvfb.isEmpty(),
             "Xvfb not found: install the Debian package xvfb (scripts/install-deps)");

    // Xvfb picks a free display number itself and writes it to stdout once it
    // accepts connections.
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_->start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QVERIFY2(xvfb_->waitForStarted(5000), "Xvfb did not start");
    QByteArray number;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     number += xvfb_->readAllStandardOutput();
                     return number.contains('\n') || xvfb_->state() != QProcess::Running;
                 },
                 10000),
             "Xvfb did not report its display number");
    QVERIFY2(number.contains('\n'),
             qPrintable(QString::fromLocal8Bit(xvfb_->readAllStandardError())));
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    x_ = std::make_unique<Session>(display_.toStdString());
    QVERIFY2(x_->isOpen(), qPrintable(QStringLiteral("cannot connect to ") + display_));
    files_ = std::make_unique<QTemporaryDir>();
    QVERIFY(files_->isValid());
}

void TestProgramProcess::cleanup()
{
    // On every path, passed or failed: the program first, then its server.
    if (program_) {
        if (program_->state() != QProcess::NotRunning) {
            program_->kill();
            program_->waitForFinished(5000);
        }
        if (QTest::currentTestFailed())
            qWarning().noquote() << "program output:\n" << programOutput();
    }
    program_.reset();
    x_.reset();
    if (xvfb_) {
        xvfb_->terminate();
        if (!xvfb_->waitForFinished(5000)) {
            xvfb_->kill();
            xvfb_->waitForFinished(5000);
        }
    }
    xvfb_.reset();
    output_.clear();
    if (files_ && QTest::currentTestFailed()) {
        files_->setAutoRemove(false);
        qInfo("screenshots of the failed test: %s", qPrintable(files_->path()));
    }
    files_.reset();
}

bool TestProgramProcess::startProgram()
{
    program_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Leaks inside Qt and fontconfig are not the program's to fix.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program_->setProcessEnvironment(env);
    program_->setProcessChannelMode(QProcess::MergedChannels);
    program_->start(QStringLiteral(TARVOLE_PROGRAM), {});
    return program_->waitForStarted(5000);
}

bool TestProgramProcess::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    bool ok = false;
    const bool stopped = QTest::qWaitFor(
        [&] {
            x_->pump();
            ok = done();
            return ok || program_->state() == QProcess::NotRunning;
        },
        timeoutMs);
    return stopped && ok;
}

bool TestProgramProcess::waitForEnd()
{
    return program_->state() == QProcess::NotRunning || program_->waitForFinished(kEndTimeoutMs);
}

QString TestProgramProcess::programOutput()
{
    output_ += program_->readAll();
    return QString::fromLocal8Bit(output_);
}

QString TestProgramProcess::screenshot(const QString& name)
{
    const QString file = QDir(files_->path()).filePath(name);
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-display"), display_, QStringLiteral("-window"),
                  QStringLiteral("root"), file});
    if (!import.waitForFinished(10000) || import.exitCode() != 0)
        qWarning() << "no screenshot" << name << import.readAllStandardError();
    return file;
}

QString TestProgramProcess::programMaps()
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program_->processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(maps.readAll());
}

void TestProgramProcess::startToStartScreen(WindowId& start)
{
    QVERIFY(startProgram());
    QVERIFY2(waitFor(
                 [&] {
                     start = x_->findTopLevel(kStartScreenCaption);
                     return x_->isViewable(start);
                 },
                 kMapTimeoutMs),
             "the start screen did not map");
}

void TestProgramProcess::handOver(HandedOver& windows)
{
    WindowId& start = windows.start;
    startToStartScreen(start);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(x_->findTopLevel(kCalculatorCaption), WindowId(0));
    QTest::qWait(200); // let the first paint land before the picture is taken
    screenshot(QStringLiteral("1-start-screen.png"));

    const QPoint onPicture = centre(x_->geometry(start), kPicture1);
    x_->click(onPicture.x(), onPicture.y());
    WindowId& calc = windows.calculator;
    QVERIFY2(waitFor(
                 [&] {
                     calc = x_->findTopLevel(kCalculatorCaption);
                     return x_->isViewable(calc) && !x_->isViewable(start);
                 },
                 kMapTimeoutMs),
             "the click on the start picture did not hand over");

    // The calculator window: 626 pixels wide, its client area the last 462
    // rows (below the menu bar).
    const Rect window = x_->geometry(calc);
    QCOMPARE(window.width, 626);
    QVERIFY(window.height >= kCalculatorClientHeight);
    windows.clientTop = window.height - kCalculatorClientHeight;
}

void TestProgramProcess::enterSide(const HandedOver& windows)
{
    const WindowId calc = windows.calculator;
    const int clientTop = windows.clientTop;
    // 10 and Enter in `lat`: the empty result labels get their measures.
    QVERIFY2(waitFor(
                 [&] {
                     return !x_->hasDarkPixel(calc, inside(kSupLabel, clientTop))
                            && !x_->hasDarkPixel(calc, inside(kAltfuLabel, clientTop));
                 },
                 kMapTimeoutMs),
             "the result labels are not empty, or the window was not painted");
    const QPoint inLat = centre(x_->geometry(calc), kLatBox, clientTop);
    x_->click(inLat.x(), inLat.y());
    x_->key("1");
    x_->key("0");
    x_->key("Return");
    QVERIFY2(waitFor(
                 [&] {
                     return x_->hasDarkPixel(calc, inside(kSupLabel, clientTop))
                            && x_->hasDarkPixel(calc, inside(kAltfuLabel, clientTop));
                 },
                 kMapTimeoutMs),
             "no measures appeared after 10 and Enter in lat");
    QTest::qWait(200);
}

void TestProgramProcess::startScreenCloseEndsProgram()
{
    WindowId start = 0;
    startToStartScreen(start);
    if (QTest::currentTestFailed())
        return;
    const Rect client = x_->geometry(start);
    QCOMPARE(client.width, 597);
    QCOMPARE(client.height, 479);

    // A click elsewhere on the start screen and the keys do not hand over.
    x_->click(client.x + 100, client.y + 100);
    x_->click(client.x + kPicture1.x - 5, client.y + kPicture1.y + 10);
    for (const char* k : {"Return", "space", "Tab", "Escape"})
        x_->key(k);
    QTest::qWait(300);
    x_->pump();
    QVERIFY(x_->isViewable(start));
    QCOMPARE(x_->findTopLevel(kCalculatorCaption), WindowId(0));

    x_->sendDeleteWindow(start);
    QVERIFY2(waitForEnd(), "the program did not end when its start screen was closed");
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);

    // The start screen is the only window that ever mapped: no calculator window.
    x_->pump();
    for (const auto& change : x_->mapChanges())
        QVERIFY2(!change.mapped || change.window == start,
                 "a window other than the start screen mapped");
}

// clang-format off
void TestProgramProcess::handOverThenEnd_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::newRow("close the calculator window") << Ending::CloseCalculatorWindow;
    QTest::newRow("Ctrl+Q") << Ending::CtrlQ;
}
// clang-format on

void TestProgramProcess::handOverThenEnd()
{
    QFETCH(Ending, ending);

    HandedOver windows;
    handOver(windows);
    if (QTest::currentTestFailed())
        return;
    const WindowId start = windows.start;
    const WindowId calc = windows.calculator;

    // The hand-over: the calculator window maps, then the start screen unmaps.
    x_->pump();
    int calcMapped = -1;
    int startUnmapped = -1;
    const auto& changes = x_->mapChanges();
    for (int i = 0; i < int(changes.size()); ++i) {
        if (changes[i].window == calc && changes[i].mapped && calcMapped < 0)
            calcMapped = i;
        if (changes[i].window == start && !changes[i].mapped && startUnmapped < 0)
            startUnmapped = i;
    }
    QVERIFY(calcMapped >= 0);
    QVERIFY(startUnmapped >= 0);
    QVERIFY2(calcMapped < startUnmapped, "the start screen went before the calculator window came");

    enterSide(windows);
    if (QTest::currentTestFailed())
        return;
    screenshot(QStringLiteral("2-calculator-")
               + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')
               + QStringLiteral(".png"));
    QCOMPARE(program_->state(), QProcess::Running);

    switch (ending) {
    case Ending::CloseCalculatorWindow: x_->sendDeleteWindow(calc); break;
    case Ending::CtrlQ: x_->key("q", true); break;
    }
    QVERIFY2(waitForEnd(), "the program did not end");
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
}

void TestProgramProcess::printsThroughTheLoadedModule()
{
    TARVOLE_REQUIRE_CUPS_SCHEDULER();
    // The program finds this scheduler through the environment it inherits.
    CupsScheduler scheduler;
    scheduler.pointClientsHere();
    QVERIFY2(scheduler.start(), qPrintable(scheduler.errorString()));
    QVERIFY2(scheduler.addPdfQueue(QStringLiteral("tarvole")), qPrintable(scheduler.errorString()));
    QVERIFY2(scheduler.setDefault(QStringLiteral("tarvole")), qPrintable(scheduler.errorString()));
    const auto jobsBefore = scheduler.jobs();
    QVERIFY2(jobsBefore, qPrintable(scheduler.errorString()));

    HandedOver windows;
    handOver(windows);
    if (QTest::currentTestFailed())
        return;
    enterSide(windows);
    if (QTest::currentTestFailed())
        return;

    // Up to now the program has loaded no printing code at all.
    const QString moduleFile = QStringLiteral(TARVOLE_PRINT_MODULE_FILE);
    const QString mapsBefore = programMaps();
    QVERIFY(mapsBefore.contains(QStringLiteral("libQt6Widgets")));
    for (const QString& library :
         {QStringLiteral("libcups"), QStringLiteral("PrintSupport"), moduleFile})
        QVERIFY2(!mapsBefore.contains(library),
                 qPrintable(library + QStringLiteral(" loaded before printing")));

    const Rect window = x_->geometry(windows.calculator);
    const QImage screen(screenshot(QStringLiteral("2-before-printing.png")));
    QVERIFY(!screen.isNull());
    const QImage client =
        screen.copy(window.x, window.y + windows.clientTop, window.width, kCalculatorClientHeight)
            .convertToFormat(QImage::Format_RGB32);

    x_->pump();
    const std::size_t changesBefore = x_->mapChanges().size();
    x_->key("F12");
    std::optional<QStringList> newJobs;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     newJobs = scheduler.jobs();
                     if (newJobs)
                         for (const QString& job : *jobsBefore)
                             newJobs->removeAll(job);
                     return newJobs && !newJobs->isEmpty();
                 },
                 kMapTimeoutMs),
             "F12 sent no job to the default queue");
    QCOMPARE(newJobs->size(), 1);
    QVERIFY(newJobs->first().startsWith(QStringLiteral("tarvole-")));

    // The module, and the CUPS library with it, came in with the first print.
    const QString mapsAfter = programMaps();
    QVERIFY2(
        mapsAfter.contains(QFileInfo(QStringLiteral(TARVOLE_PROGRAM)).dir().filePath(moduleFile)),
        "the print module was not loaded from the program's folder");
    QVERIFY(mapsAfter.contains(QStringLiteral("libcups")));
    QVERIFY(!mapsAfter.contains(QStringLiteral("PrintSupport")));

    const auto pdf = scheduler.waitForPdf(newJobs->first(), 30000);
    QVERIFY2(pdf, qPrintable(scheduler.errorString()));
    const auto removePdf = qScopeGuard([&] { QFile::remove(*pdf); });
    QCOMPARE(CupsScheduler::pdfPageCount(*pdf), std::optional<int>(1));
    // cups-pdf's A4 is printable to its edges: the client area, as the screen
    // shows it, at the page's corner and at 96 dpi.
    const QImage page =
        CupsScheduler::renderFirstPage(*pdf, 96).convertToFormat(QImage::Format_RGB32);
    page.save(QDir(files_->path()).filePath(QStringLiteral("3-printed-page.png")));
    const QRect placed(QPoint(0, 0), client.size());
    QVERIFY(placed.contains(tarvole::test::inkBounds(page)));
    const int unlike = tarvole::test::pixelsUnlike(page.copy(placed), client, 24);
    QVERIFY2(unlike <= client.width() * client.height() / 1000,
             qPrintable(QStringLiteral("%1 pixels unlike the window's").arg(unlike)));

    // No window came or went: no message box, the print went through.
    x_->pump();
    QCOMPARE(x_->mapChanges().size(), changesBefore);
    x_->key("q", true);
    QVERIFY2(waitForEnd(), "the program did not end");
    QCOMPARE(program_->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "tst_program_process.moc"
