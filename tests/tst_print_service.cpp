// The print service on a real CUPS scheduler started for this test, with
// cups-pdf queues whose output is read back and compared with the image sent.
// The service's code is linked here directly; the print command's test and the
// end-to-end test print through the module that the program loads.

#include "platform/print_service/print_service.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/printed_page.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using tarvole::platform::PrintFailure;
using tarvole::platform::printOnDefaultPrinter;
using tarvole::test::CupsScheduler;
using tarvole::test::inkBounds;
using tarvole::test::pixelsUnlike;
using tarvole::test::PrinterSetup;

namespace {

constexpr int kJobTimeoutMs = 30000;
// The service gives up on a silent scheduler after 5 s; this leaves room for
// a loaded machine and the sanitizers.
constexpr qint64 kLongestFailureMs = 6500;
// pdftoppm renders at screen resolution, so one window pixel is one page pixel.
constexpr int kRenderDpi = 96;
const QString kTitle = QStringLiteral("Tarvole");

// A window-sized picture that is easy to recognise on paper: a dark frame,
// four coloured fields and a label with a text.
class SampleWindow : public QWidget
{
public:
    SampleWindow() : label_(this)
    {
        setFixedSize(626, 462);
        label_.setGeometry(40, 190, 546, 80);
        label_.setAlignment(Qt::AlignCenter);
        label_.setAutoFillBackground(true);
        label_.setStyleSheet(
            QStringLiteral("background: white; color: black; border: 1px solid black;"));
        QFont font = label_.font();
        font.setPixelSize(32);
        label_.setFont(font);
    }

    void setText(const QString& text) { label_.setText(text); }

    // The window as a screen with `scale` device pixels to the pixel shows it.
    QImage image(int scale)
    {
        QImage image(size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        QPainter painter(&image);
        render(&painter);
        return image;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int halfWidth = width() / 2;
        const int halfHeight = height() / 2;
        painter.fillRect(0, 0, halfWidth, halfHeight, QColor(200, 30, 30));
        painter.fillRect(halfWidth, 0, width() - halfWidth, halfHeight, QColor(30, 150, 40));
        painter.fillRect(0, halfHeight, halfWidth, height() - halfHeight, QColor(30, 60, 200));
        painter.fillRect(halfWidth, halfHeight, width() - halfWidth, height() - halfHeight,
                         QColor(230, 200, 20));
        painter.setPen(QPen(QColor(20, 20, 40), 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
    }

private:
    QLabel label_;
};

} // namespace

class TestPrintService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failsWithoutUsableDefaultPrinter_data();
    void failsWithoutUsableDefaultPrinter();
    void printsImageAtTrueSizeTopLeft_data();
    void printsImageAtTrueSizeTopLeft();
    void cleanupTestCase();

private:
    CupsScheduler scheduler_;
    SampleWindow window_;
    // What a test leaves for a person to look at; kept when it fails.
    std::unique_ptr<QTemporaryDir> output_;
};

void TestPrintService::initTestCase()
{
    TARVOLE_REQUIRE_CUPS_SCHEDULER();
    // Before the CUPS client is asked anything.
    scheduler_.pointClientsHere();
    QVERIFY2(scheduler_.start(), qPrintable(scheduler_.errorString()));
}

void TestPrintService::init()
{
    output_ = std::make_unique<QTemporaryDir>();
    QVERIFY(output_->isValid());
}

void TestPrintService::cleanup()
{
    QVERIFY2(scheduler_.resume(), qPrintable(scheduler_.errorString()));
    if (QTest::currentTestFailed()) {
        output_->setAutoRemove(false);
        qInfo("files of the failed test: %s", qPrintable(output_->path()));
    }
    output_.reset();
}

// clang-format off
void TestPrintService::failsWithoutUsableDefaultPrinter_data()
{
    QTest::addColumn<PrinterSetup>("setup");
    QTest::addColumn<PrintFailure>("failure");
    QTest::newRow("no scheduler") << PrinterSetup::NoScheduler << PrintFailure::NoPrintService;
    QTest::newRow("scheduler without queues") << PrinterSetup::NoQueue << PrintFailure::NoDefaultPrinter;
    QTest::newRow("queue present, none the default")
        << PrinterSetup::QueueNotDefault << PrintFailure::NoDefaultPrinter;
    QTest::newRow("default queue stopped") << PrinterSetup::DefaultStopped << PrintFailure::PrinterStopped;
    QTest::newRow("default queue rejecting jobs")
        << PrinterSetup::DefaultRejecting << PrintFailure::PrinterNotAccepting;
    QTest::newRow("scheduler stopped by SIGSTOP")
        << PrinterSetup::SchedulerPaused << PrintFailure::ServiceNotResponding;
}
// clang-format on

void TestPrintService::failsWithoutUsableDefaultPrinter()
{
    QFETCH(PrinterSetup, setup);
    QFETCH(PrintFailure, failure);

    QVERIFY2(scheduler_.arrange(PrinterSetup::NoQueue), qPrintable(scheduler_.errorString()));
    const auto jobsBefore = scheduler_.jobs();
    QVERIFY2(jobsBefore, qPrintable(scheduler_.errorString()));
    QVERIFY2(scheduler_.arrange(setup), qPrintable(scheduler_.errorString()));
    window_.setText(QStringLiteral("NON STAMPATA"));

    QElapsedTimer clock;
    clock.start();
    const std::optional<PrintFailure> result = printOnDefaultPrinter(window_.image(1), kTitle);
    const qint64 elapsedMs = clock.elapsed();
    qInfo("failed after %lld ms", elapsedMs);

    QVERIFY2(result, "printed");
    QCOMPARE(*result, failure);
    // A scheduler that does not answer is given up on, and said so, in a few seconds.
    QVERIFY2(elapsedMs <= kLongestFailureMs, qPrintable(QString::number(elapsedMs)));
    // No job went anywhere: not to another queue, not held in a stopped one;
    // so no page came out.
    if (setup != PrinterSetup::NoScheduler) {
        QVERIFY2(scheduler_.resume(), qPrintable(scheduler_.errorString()));
        const auto jobsAfter = scheduler_.jobs();
        QVERIFY2(jobsAfter, qPrintable(scheduler_.errorString()));
        QCOMPARE(*jobsAfter, *jobsBefore);
    }
}

// clang-format off
void TestPrintService::printsImageAtTrueSizeTopLeft_data()
{
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QMargins>("ppdMargins");    // points; none means the PPD that comes with cups-pdf
    QTest::addColumn<QSize>("pagePixels");       // the paper at 96 dpi
    QTest::addColumn<QPoint>("printableCorner"); // top left of the printable area at 96 dpi
    QTest::addColumn<int>("scale");              // device pixels to the pixel of the image sent
    QTest::addColumn<QString>("text");

    QTest::newRow("A4, printable to the edges")
        << QStringLiteral("A4") << QMargins() << QSize(794, 1123) << QPoint(0, 0) << 1
        << QStringLiteral("LATO 10 - ALTEZZA 6,37");
    // 18 pt and 36 pt are 24 and 48 pixels at 96 dpi.
    QTest::newRow("Letter, printer margins")
        << QStringLiteral("Letter") << QMargins(18, 36, 18, 30) << QSize(816, 1056) << QPoint(24, 48) << 1
        << QStringLiteral("SUPERFICIE 22,2066099024511");
    // A window on a screen at twice the density prints at the same size, and sharper.
    QTest::newRow("A4, printer margins, image at a display scale of 2")
        << QStringLiteral("A4") << QMargins(18, 36, 18, 30) << QSize(794, 1123) << QPoint(24, 48) << 2
        << QStringLiteral("ALTEZZA DEL FUOCO 2,12");
}
// clang-format on

void TestPrintService::printsImageAtTrueSizeTopLeft()
{
    QFETCH(QString, pageSize);
    QFETCH(QMargins, ppdMargins);
    QFETCH(QSize, pagePixels);
    QFETCH(QPoint, printableCorner);
    QFETCH(int, scale);
    QFETCH(QString, text);

    QVERIFY2(scheduler_.arrange(PrinterSetup::NoQueue), qPrintable(scheduler_.errorString()));
    QString ppd;
    if (!ppdMargins.isNull()) {
        const auto written = scheduler_.writePdfPpdWithMargins(
            ppdMargins.left(), ppdMargins.top(), ppdMargins.right(), ppdMargins.bottom());
        QVERIFY2(written, qPrintable(scheduler_.errorString()));
        ppd = *written;
    }
    // A second queue, first in name order, that must stay unused.
    QVERIFY2(scheduler_.addPdfQueue(QStringLiteral("another"), pageSize),
             qPrintable(scheduler_.errorString()));
    QVERIFY2(scheduler_.addPdfQueue(QStringLiteral("tarvole"), pageSize, ppd),
             qPrintable(scheduler_.errorString()));
    QVERIFY2(scheduler_.setDefault(QStringLiteral("tarvole")),
             qPrintable(scheduler_.errorString()));
    const auto jobsBefore = scheduler_.jobs();
    QVERIFY2(jobsBefore, qPrintable(scheduler_.errorString()));

    window_.setText(text);
    const QImage image = window_.image(scale);

    const std::optional<PrintFailure> failure = printOnDefaultPrinter(image, kTitle);

    QVERIFY2(!failure, qPrintable(QString::number(int(failure.value_or(PrintFailure{})))));
    const auto jobsAfter = scheduler_.jobs();
    QVERIFY2(jobsAfter, qPrintable(scheduler_.errorString()));
    QStringList newJobs = *jobsAfter;
    for (const QString& job : *jobsBefore)
        newJobs.removeAll(job);
    QCOMPARE(newJobs.size(), 1);
    QVERIFY2(newJobs.first().startsWith(QStringLiteral("tarvole-")), qPrintable(newJobs.first()));
    const auto pdf = scheduler_.waitForPdf(newJobs.first(), kJobTimeoutMs);
    QVERIFY2(pdf, qPrintable(scheduler_.errorString()));
    const auto removePdf = qScopeGuard([&] { QFile::remove(*pdf); });
    // cups-pdf names the file after the job's title.
    QVERIFY2(pdf->contains(kTitle), qPrintable(*pdf));

    QCOMPARE(CupsScheduler::pdfPageCount(*pdf), std::optional<int>(1));
    // One page pixel for each device pixel of the image.
    const QImage page = CupsScheduler::renderFirstPage(*pdf, kRenderDpi * scale)
                            .convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!page.isNull(), "pdftoppm could not render the printed page");
    page.save(QDir(output_->path()).filePath(QStringLiteral("page.png")));

    // The printer's own paper.
    const QSize expectedPage = pagePixels * scale;
    QVERIFY2(qAbs(page.width() - expectedPage.width()) <= scale
                 && qAbs(page.height() - expectedPage.height()) <= scale,
             qPrintable(QStringLiteral("page %1x%2").arg(page.width()).arg(page.height())));
    // True size, at the top left of the printable area, and nothing else on the page.
    const QRect ink = inkBounds(page);
    const QRect expected(printableCorner * scale, image.size());
    QVERIFY2((ink.topLeft() - expected.topLeft()).manhattanLength() <= scale
                 && qAbs(ink.width() - expected.width()) <= scale
                 && qAbs(ink.height() - expected.height()) <= scale,
             qPrintable(QStringLiteral("image at %1,%2 size %3x%4")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())));
    // The image is the window's, texts included.
    const QImage printed = page.copy(QRect(ink.topLeft(), image.size()));
    const int unlike = pixelsUnlike(printed, image, 24);
    QVERIFY2(unlike <= image.width() * image.height() / 1000,
             qPrintable(QStringLiteral("%1 pixels unlike the window's").arg(unlike)));
}

void TestPrintService::cleanupTestCase()
{
    scheduler_.stop();
}

QTEST_MAIN(TestPrintService)
#include "tst_print_service.moc"
