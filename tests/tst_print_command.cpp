// The print command of the calculator window on a real CUPS scheduler: F12
// prints the client area with the texts it holds, through the print module
// that the program loads from its own folder at the first print; every
// failure is told to the user in a message box, and the window stays as it was.
#include "tests/support/calculator_window.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/message_boxes.h"
#include "tests/support/printed_page.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using tarvole::test::CupsScheduler;
using tarvole::test::imageOf;
using tarvole::test::press;
using tarvole::test::PrinterSetup;

namespace {

// The copy of the print module beside this test, where the program looks for its own.
QString modulePath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(TARVOLE_PRINT_MODULE_FILE));
}

} // namespace

class TestPrintCommand : public QObject, tarvole::test::CalculatorWindowFixture
{
    Q_OBJECT

    CupsScheduler scheduler_;
    // What a test leaves for a person to look at; kept when it fails.
    std::unique_ptr<QTemporaryDir> output_;

    QStringList newJobsSince(const QStringList& before)
    {
        QStringList jobs = scheduler_.jobs().value_or(QStringList());
        for (const QString& job : before)
            jobs.removeAll(job);
        return jobs;
    }

private slots:
    void initTestCase()
    {
        TARVOLE_REQUIRE_CUPS_SCHEDULER();
        scheduler_.pointClientsHere();
        QVERIFY2(scheduler_.start(), qPrintable(scheduler_.errorString()));
    }

    void init()
    {
        output_ = std::make_unique<QTemporaryDir>();
        QVERIFY(output_->isValid());
        QVERIFY(openWindow());
        type("lat", "10\r");
        QCOMPARE(textOf("sup"), QStringLiteral("100"));
    }

    void cleanup()
    {
        closeWindow();
        QVERIFY2(scheduler_.resume(), qPrintable(scheduler_.errorString()));
        if (QTest::currentTestFailed()) {
            output_->setAutoRemove(false);
            qInfo("files of the failed test: %s", qPrintable(output_->path()));
        }
        output_.reset();
    }

    // First of all: once a print has loaded the module, it stays loaded for
    // the life of the process.
    void missingModuleIsTold()
    {
        QVERIFY2(!QLibrary(modulePath()).isLoaded(), "run this case before any print");
        QVERIFY2(scheduler_.arrange(PrinterSetup::QueueNotDefault),
                 qPrintable(scheduler_.errorString()));
        QVERIFY2(scheduler_.setDefault("spare"), qPrintable(scheduler_.errorString()));
        const QStringList before = scheduler_.jobs().value_or(QStringList());
        const QString away = modulePath() + QStringLiteral(".away");
        QVERIFY(QFile::rename(modulePath(), away));
        const auto putBack = qScopeGuard([&] { QFile::rename(away, modulePath()); });
        const QImage window = imageOf(form().clientArea());

        MessageBoxes boxes;
        press(Qt::Key_F12);
        QCOMPARE(
            boxes.texts(),
            QStringList{
                "STAMPA NON RIUSCITA: IMPOSSIBILE CARICARE IL MODULO DI STAMPA DEL PROGRAMMA."});
        QCOMPARE(boxes.seen.first().title, QStringLiteral("Tarvole"));
        QCOMPARE(imageOf(form().clientArea()), window);
        QVERIFY(newJobsSince(before).isEmpty());
    }

    void printsTheWindowAsItIs()
    {
        QVERIFY2(scheduler_.arrange(PrinterSetup::NoQueue), qPrintable(scheduler_.errorString()));
        QVERIFY2(scheduler_.addPdfQueue("tarvole"), qPrintable(scheduler_.errorString()));
        QVERIFY2(scheduler_.setDefault("tarvole"), qPrintable(scheduler_.errorString()));
        const QStringList before = scheduler_.jobs().value_or(QStringList());
        const QImage window = imageOf(form().clientArea());

        MessageBoxes boxes;
        press(Qt::Key_F12);
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.texts().join(u'\n')));
        QCOMPARE(imageOf(form().clientArea()), window); // nothing changed
        QVERIFY(QLibrary(modulePath()).isLoaded());

        const QStringList jobs = newJobsSince(before);
        QCOMPARE(jobs.size(), 1);
        const auto pdf = scheduler_.waitForPdf(jobs.first(), 30000);
        QVERIFY2(pdf, qPrintable(scheduler_.errorString()));
        const auto removePdf = qScopeGuard([&] { QFile::remove(*pdf); });
        QCOMPARE(CupsScheduler::pdfPageCount(*pdf), std::optional<int>(1));

        // At 96 dpi one window pixel is one page pixel; cups-pdf's A4 is
        // printable to its edges, so the image starts at the page's corner.
        const QImage page =
            CupsScheduler::renderFirstPage(*pdf, 96).convertToFormat(QImage::Format_RGB32);
        page.save(QDir(output_->path()).filePath("page.png"));
        const QRect placed(QPoint(0, 0), window.size());
        QVERIFY(placed.contains(tarvole::test::inkBounds(page)));
        const int unlike = tarvole::test::pixelsUnlike(page.copy(placed), window, 24);
        QVERIFY2(unlike <= window.width() * window.height() / 1000,
                 qPrintable(QString("%1 pixels unlike the window's").arg(unlike)));
    }

    // clang-format off
    void failureIsToldAndChangesNothing_data()
    {
        QTest::addColumn<PrinterSetup>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no scheduler")
            << PrinterSetup::NoScheduler << "STAMPA NON RIUSCITA: IL SERVIZIO DI STAMPA NON È ATTIVO.";
        QTest::newRow("no default printer")
            << PrinterSetup::QueueNotDefault << "STAMPA NON RIUSCITA: NESSUNA STAMPANTE PREDEFINITA.";
        QTest::newRow("default queue stopped")
            << PrinterSetup::DefaultStopped << "STAMPA NON RIUSCITA: LA STAMPANTE PREDEFINITA È FERMA.";
        QTest::newRow("default queue rejecting jobs")
            << PrinterSetup::DefaultRejecting
            << "STAMPA NON RIUSCITA: LA STAMPANTE PREDEFINITA NON ACCETTA LAVORI.";
        QTest::newRow("scheduler stopped by SIGSTOP")
            << PrinterSetup::SchedulerPaused << "STAMPA NON RIUSCITA: IL SERVIZIO DI STAMPA NON RISPONDE.";
    }
    // clang-format on

    void failureIsToldAndChangesNothing()
    {
        QFETCH(PrinterSetup, setup);
        QFETCH(QString, message);
        QVERIFY2(scheduler_.arrange(PrinterSetup::NoQueue), qPrintable(scheduler_.errorString()));
        const QStringList before = scheduler_.jobs().value_or(QStringList());
        QVERIFY2(scheduler_.arrange(setup), qPrintable(scheduler_.errorString()));
        const QImage window = imageOf(form().clientArea());

        MessageBoxes boxes;
        QElapsedTimer clock;
        clock.start();
        press(Qt::Key_F12);
        qInfo("told after %lld ms", clock.elapsed());
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.seen.first().title, QStringLiteral("Tarvole"));
        QCOMPARE(imageOf(form().clientArea()), window);
        QVERIFY(form().isVisible());
        if (setup != PrinterSetup::NoScheduler) {
            QVERIFY2(scheduler_.resume(), qPrintable(scheduler_.errorString()));
            QVERIFY(newJobsSince(before).isEmpty());
        }
    }

    void cleanupTestCase() { scheduler_.stop(); }
};

QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
