// Printing a window on a real CUPS scheduler started for this test, with
// cups-pdf queues whose output is read back and compared with the window.

#include "print_window.h"
#include "support/cups_scheduler.h"
#include "support/printed_page.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

using tarvole::platform::printWindow;
using tarvole::test::CupsScheduler;
using tarvole::test::inkBounds;
using tarvole::test::pixelsUnlike;

namespace {

constexpr int kJobTimeoutMs = 30000;
// pdftoppm renders at screen resolution, so one window pixel is one page pixel.
constexpr int kRenderDpi = 96;

// A window-sized picture that is easy to recognise on paper: a dark frame,
// four coloured fields and a label whose text the test sets just before printing.
class SampleWindow : public QWidget {
public:
    SampleWindow()
        : m_label(this)
    {
        setFixedSize(626, 462);
        m_label.setGeometry(40, 190, 546, 80);
        m_label.setAlignment(Qt::AlignCenter);
        m_label.setAutoFillBackground(true);
        m_label.setStyleSheet(QStringLiteral("background: white; color: black; border: 1px solid black;"));
        QFont font = m_label.font();
        font.setPixelSize(32);
        m_label.setFont(font);
    }

    void setText(const QString& text) { m_label.setText(text); }
    QString text() const { return m_label.text(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int halfWidth = width() / 2;
        const int halfHeight = height() / 2;
        painter.fillRect(0, 0, halfWidth, halfHeight, QColor(200, 30, 30));
        painter.fillRect(halfWidth, 0, width() - halfWidth, halfHeight, QColor(30, 150, 40));
        painter.fillRect(0, halfHeight, halfWidth, height() - halfHeight, QColor(30, 60, 200));
        painter.fillRect(halfWidth, halfHeight, width() - halfWidth, height() - halfHeight, QColor(230, 200, 20));
        painter.setPen(QPen(QColor(20, 20, 40), 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
    }

private:
    QLabel m_label;
};

QImage imageOf(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPrintWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void failsWithoutUsableDefaultPrinter_data();
    void failsWithoutUsableDefaultPrinter();
    void printsWindowAtTrueSizeTopLeft_data();
    void printsWindowAtTrueSizeTopLeft();
    void cleanupTestCase();

private:
    CupsScheduler m_scheduler;
    SampleWindow m_window;
};

void TestPrintWindow::initTestCase()
{
    if (const QString reason = CupsScheduler::unavailableReason(); !reason.isEmpty()) {
        // Continuous integration runs as root with every package installed: a skip there would hide the test.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(QStringLiteral("cannot run a CUPS scheduler on CI: ") + reason));
        QSKIP(qPrintable(reason));
    }
    // Before Qt's print support asks the CUPS client anything.
    m_scheduler.pointClientsHere();
    QVERIFY2(m_scheduler.start(), qPrintable(m_scheduler.errorString()));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarvole"));
}

enum class Setup { NoScheduler, NoQueue, QueueNotDefault, DefaultStopped };

void TestPrintWindow::failsWithoutUsableDefaultPrinter_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");
    const QString noDefault = QStringLiteral("STAMPA NON RIUSCITA: NESSUNA STAMPANTE PREDEFINITA.");
    QTest::newRow("queue present, none the default") << Setup::QueueNotDefault << noDefault;
    QTest::newRow("scheduler without queues") << Setup::NoQueue << noDefault;
    QTest::newRow("default queue stopped")
        << Setup::DefaultStopped << QStringLiteral("STAMPA NON RIUSCITA: LA STAMPANTE PREDEFINITA È FERMA.");
    QTest::newRow("no scheduler") << Setup::NoScheduler << noDefault;
}

void TestPrintWindow::failsWithoutUsableDefaultPrinter()
{
    QFETCH(Setup, setup);
    QFETCH(QString, message);

    if (setup == Setup::NoScheduler) {
        m_scheduler.stop();
    } else {
        QVERIFY2(m_scheduler.start(), qPrintable(m_scheduler.errorString()));
        QVERIFY2(m_scheduler.removeAllQueues(), qPrintable(m_scheduler.errorString()));
        if (setup != Setup::NoQueue)
            QVERIFY2(m_scheduler.addPdfQueue(QStringLiteral("spare")), qPrintable(m_scheduler.errorString()));
        if (setup == Setup::DefaultStopped) {
            QVERIFY2(m_scheduler.setDefault(QStringLiteral("spare")), qPrintable(m_scheduler.errorString()));
            QVERIFY2(m_scheduler.stopQueue(QStringLiteral("spare")), qPrintable(m_scheduler.errorString()));
        }
    }
    const auto jobsBefore = m_scheduler.isRunning() ? m_scheduler.jobs() : QStringList();
    QVERIFY2(jobsBefore, qPrintable(m_scheduler.errorString()));
    m_window.setText(QStringLiteral("NON STAMPATA"));
    const QImage before = imageOf(m_window);

    const std::optional<QString> failure = printWindow(m_window);

    QVERIFY(failure);
    QCOMPARE(*failure, message);
    // No job went anywhere: not to another queue, not held in a stopped one.
    if (m_scheduler.isRunning()) {
        const auto jobsAfter = m_scheduler.jobs();
        QVERIFY2(jobsAfter, qPrintable(m_scheduler.errorString()));
        QCOMPARE(*jobsAfter, *jobsBefore);
    }
    QCOMPARE(m_window.text(), QStringLiteral("NON STAMPATA"));
    QCOMPARE(imageOf(m_window), before);
}

void TestPrintWindow::printsWindowAtTrueSizeTopLeft_data()
{
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QMargins>("ppdMargins");   // points; none means the PPD that comes with cups-pdf
    QTest::addColumn<QSize>("pagePixels");      // the paper at 96 dpi
    QTest::addColumn<QPoint>("printableCorner"); // top left of the printable area at 96 dpi
    QTest::addColumn<QString>("text");

    QTest::newRow("A4, printable to the edges")
        << QStringLiteral("A4") << QMargins() << QSize(794, 1123) << QPoint(0, 0)
        << QStringLiteral("LATO 10 - ALTEZZA 6,37");
    // 18 pt and 36 pt are 24 and 48 pixels at 96 dpi.
    QTest::newRow("Letter, printer margins")
        << QStringLiteral("Letter") << QMargins(18, 36, 18, 30) << QSize(816, 1056) << QPoint(24, 48)
        << QStringLiteral("SUPERFICIE 22,2066099024511");
}

void TestPrintWindow::printsWindowAtTrueSizeTopLeft()
{
    QFETCH(QString, pageSize);
    QFETCH(QMargins, ppdMargins);
    QFETCH(QSize, pagePixels);
    QFETCH(QPoint, printableCorner);
    QFETCH(QString, text);

    QVERIFY2(m_scheduler.start(), qPrintable(m_scheduler.errorString()));
    QVERIFY2(m_scheduler.removeAllQueues(), qPrintable(m_scheduler.errorString()));
    QString ppd;
    if (!ppdMargins.isNull()) {
        const auto written = m_scheduler.writePdfPpdWithMargins(ppdMargins.left(), ppdMargins.top(),
                                                                ppdMargins.right(), ppdMargins.bottom());
        QVERIFY2(written, qPrintable(m_scheduler.errorString()));
        ppd = *written;
    }
    // A second queue, first in name order, that must stay unused.
    QVERIFY2(m_scheduler.addPdfQueue(QStringLiteral("another"), pageSize), qPrintable(m_scheduler.errorString()));
    QVERIFY2(m_scheduler.addPdfQueue(QStringLiteral("tarvole"), pageSize, ppd), qPrintable(m_scheduler.errorString()));
    QVERIFY2(m_scheduler.setDefault(QStringLiteral("tarvole")), qPrintable(m_scheduler.errorString()));
    const auto jobsBefore = m_scheduler.jobs();
    QVERIFY2(jobsBefore, qPrintable(m_scheduler.errorString()));

    // The window as it is at the moment of printing, with the text just set.
    m_window.setText(text);
    const QImage window = imageOf(m_window);

    const std::optional<QString> failure = printWindow(m_window);

    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    QCOMPARE(m_window.text(), text);
    QCOMPARE(imageOf(m_window), window);

    const auto jobsAfter = m_scheduler.jobs();
    QVERIFY2(jobsAfter, qPrintable(m_scheduler.errorString()));
    QStringList newJobs = *jobsAfter;
    for (const QString& job : *jobsBefore)
        newJobs.removeAll(job);
    QCOMPARE(newJobs.size(), 1);
    QVERIFY2(newJobs.first().startsWith(QStringLiteral("tarvole-")), qPrintable(newJobs.first()));
    const auto pdf = m_scheduler.waitForPdf(newJobs.first(), kJobTimeoutMs);
    QVERIFY2(pdf, qPrintable(m_scheduler.errorString()));
    const auto removePdf = qScopeGuard([&] { QFile::remove(*pdf); });
    QVERIFY2(pdf->contains(QStringLiteral("Tarvole")), qPrintable(*pdf));

    QCOMPARE(CupsScheduler::pdfPageCount(*pdf), std::optional<int>(1));
    const QImage page = CupsScheduler::renderFirstPage(*pdf, kRenderDpi).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!page.isNull(), "pdftoppm could not render the printed page");
    // Kept for a person to look at.
    const QString keep = QDir::temp().filePath(QStringLiteral("tst_print_window"));
    QDir().mkpath(keep);
    const QString pngName = QDir(keep).filePath(QStringLiteral("page-%1.png").arg(pageSize));
    page.save(pngName);
    qInfo("printed page: %s", qPrintable(pngName));

    // The printer's own paper.
    QVERIFY2(qAbs(page.width() - pagePixels.width()) <= 1 && qAbs(page.height() - pagePixels.height()) <= 1,
             qPrintable(QStringLiteral("page %1x%2").arg(page.width()).arg(page.height())));
    // True size, at the top left of the printable area, and nothing else on the page.
    const QRect ink = inkBounds(page);
    const QRect expected(printableCorner, m_window.size());
    QVERIFY2((ink.topLeft() - expected.topLeft()).manhattanLength() <= 1
                 && qAbs(ink.width() - expected.width()) <= 1 && qAbs(ink.height() - expected.height()) <= 1,
             qPrintable(QStringLiteral("image at %1,%2 size %3x%4")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())));
    // The image is the window's, texts included.
    const QImage printed = page.copy(QRect(ink.topLeft(), m_window.size()));
    const int unlike = pixelsUnlike(printed, window, 24);
    QVERIFY2(unlike <= window.width() * window.height() / 1000,
             qPrintable(QStringLiteral("%1 pixels unlike the window's").arg(unlike)));
}

void TestPrintWindow::cleanupTestCase()
{
    m_scheduler.stop();
}

QTEST_MAIN(TestPrintWindow)
#include "tst_print_window.moc"
