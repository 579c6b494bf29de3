// The print command of the calculator window on a real default queue: F12
// prints the client area with the texts it holds, and a missing printer is
// told to the user while the window stays as it was.
#include "form1.h"
#include "support/cups_scheduler.h"
#include "support/message_boxes.h"
#include "support/printed_page.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using tarvole::Form1;
using tarvole::test::CupsScheduler;

namespace {

QImage imageOf(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPrintCommand : public QObject
{
    Q_OBJECT

    CupsScheduler scheduler;
    std::unique_ptr<Form1> form;

    void press(Qt::Key key) { QTest::keyClick(QGuiApplication::focusWindow(), key); }

    QStringList newJobsSince(const QStringList& before)
    {
        QStringList jobs = scheduler.jobs().value_or(QStringList());
        for (const QString& job : before)
            jobs.removeAll(job);
        return jobs;
    }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Tarvole"));
        if (const QString reason = CupsScheduler::unavailableReason(); !reason.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable("cannot run a CUPS scheduler on CI: " + reason));
            QSKIP(qPrintable(reason));
        }
        scheduler.pointClientsHere();
        QVERIFY2(scheduler.start(), qPrintable(scheduler.errorString()));
    }

    void init()
    {
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QLineEdit* lat = form->findChild<QLineEdit*>("lat");
        QTest::mouseClick(lat, Qt::LeftButton);
        QTest::keyClicks(lat, "10");
        QTest::keyClick(lat, Qt::Key_Return);
        QCOMPARE(form->findChild<QLabel*>("sup")->text(), QStringLiteral("100"));
    }

    void cleanup() { form.reset(); }

    void printsTheWindowAsItIs()
    {
        QVERIFY2(scheduler.removeAllQueues(), qPrintable(scheduler.errorString()));
        QVERIFY2(scheduler.addPdfQueue("tarvole"), qPrintable(scheduler.errorString()));
        QVERIFY2(scheduler.setDefault("tarvole"), qPrintable(scheduler.errorString()));
        const QStringList before = scheduler.jobs().value_or(QStringList());
        const QImage window = imageOf(form->clientArea());

        MessageBoxes boxes;
        press(Qt::Key_F12);
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(imageOf(form->clientArea()), window); // nothing changed

        const QStringList jobs = newJobsSince(before);
        QCOMPARE(jobs.size(), 1);
        const auto pdf = scheduler.waitForPdf(jobs.first(), 30000);
        QVERIFY2(pdf, qPrintable(scheduler.errorString()));
        const auto removePdf = qScopeGuard([&] { QFile::remove(*pdf); });
        QCOMPARE(CupsScheduler::pdfPageCount(*pdf), std::optional<int>(1));

        // At 96 dpi one window pixel is one page pixel; cups-pdf's A4 is
        // printable to its edges, so the image starts at the page's corner.
        const QImage page =
            CupsScheduler::renderFirstPage(*pdf, 96).convertToFormat(QImage::Format_RGB32);
        page.save(QDir::temp().filePath("tst_print_command-page.png"));
        const QRect placed(QPoint(0, 0), window.size());
        QVERIFY(placed.contains(tarvole::test::inkBounds(page)));
        const int unlike = tarvole::test::pixelsUnlike(page.copy(placed), window, 24);
        QVERIFY2(unlike <= window.width() * window.height() / 1000,
                 qPrintable(QString("%1 pixels unlike the window's").arg(unlike)));
    }

    void noPrinterIsToldAndChangesNothing()
    {
        QVERIFY2(scheduler.removeAllQueues(), qPrintable(scheduler.errorString()));
        const QImage window = imageOf(form->clientArea());

        MessageBoxes boxes;
        press(Qt::Key_F12);
        QCOMPARE(boxes.texts(),
                 QStringList{"STAMPA NON RIUSCITA: NESSUNA STAMPANTE PREDEFINITA."});
        QCOMPARE(boxes.seen.first().title, QStringLiteral("Tarvole"));
        QCOMPARE(imageOf(form->clientArea()), window);
        QVERIFY(form->isVisible());
    }

    void cleanupTestCase() { scheduler.stop(); }
};

QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
