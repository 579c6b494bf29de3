#pragma once
// A private CUPS scheduler for tests that print for real.
//
// The scheduler runs from Debian's cups with its own configuration, socket,
// spool, cache, state and logs in a temporary folder, so the machine's own
// printers stay untouched. Queues use the cups-pdf backend, which writes every
// job as a PDF file into the folder that /etc/cups/cups-pdf.conf names; the
// fixture finds the file of a job, renders its page and deletes it.
//
// Typical use, in initTestCase:
//     TARVOLE_REQUIRE_CUPS_SCHEDULER();
//     scheduler.pointClientsHere();   // before anything asks the CUPS client for printers
//     QVERIFY2(scheduler.start(), qPrintable(scheduler.errorString()));
//     QVERIFY2(scheduler.addPdfQueue("tarvole"), ...);
//     QVERIFY2(scheduler.setDefault("tarvole"), ...);

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace tarvole::test {

// The states of the print system that the print tests set up, besides a
// working default queue.
enum class PrinterSetup {
    NoScheduler,      // no scheduler runs: its socket is gone
    NoQueue,          // a scheduler without queues
    QueueNotDefault,  // one queue, and no default
    DefaultStopped,   // the default queue is stopped: it would hold a job
    DefaultRejecting, // the default queue refuses jobs
    SchedulerPaused,  // the scheduler, with a working default queue, stopped by SIGSTOP
};

class CupsScheduler
{
public:
    CupsScheduler();
    ~CupsScheduler();
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    // Why this machine cannot run the scheduler with the cups-pdf backend (not
    // root, a program or file missing), or an empty text when it can.
    static QString unavailableReason();

    // Points this process's CUPS client, and the programs it starts, at the
    // scheduler's socket, with a private HOME and CUPS_SERVERROOT (so no
    // lpoptions file of the user or of the machine chooses another default)
    // and without LPDEST and PRINTER. The CUPS client library keeps the first
    // server it is given, so call this before anything asks for printers.
    // The destructor puts the old values back.
    void pointClientsHere();

    // Starts the scheduler and waits until it answers; a scheduler stopped
    // before starts again with the queues it had.
    bool start();
    // Stops the scheduler by its process id; its socket goes away with it.
    void stop();
    bool isRunning() const;
    // Freezes the running scheduler with SIGSTOP: it still takes connections
    // on its socket but answers nothing until resume() sends SIGCONT.
    bool pause();
    bool resume();

    // Sets up `setup` from whatever state the scheduler is in; the queue
    // involved, if any, is called "spare". Resume a paused scheduler before
    // asking it anything.
    bool arrange(PrinterSetup setup);

    // What went wrong in the last call that failed.
    QString errorString() const { return error_; }
    QString socketPath() const;

    // Adds an enabled queue with the cups-pdf backend whose default paper is
    // `pageSize`. Without `ppdFile` the queue uses the PPD that comes with
    // cups-pdf; `ppdFile` names another one (see writePdfPpdWithMargins).
    bool addPdfQueue(const QString& name, const QString& pageSize = QStringLiteral("A4"),
                     const QString& ppdFile = {});
    bool setDefault(const QString& name);
    // Stops a queue: it keeps accepting jobs but holds them.
    bool stopQueue(const QString& name);
    // Makes a queue refuse every new job.
    bool rejectJobs(const QString& name);
    // Deletes every queue, and with them the default and all jobs.
    bool removeAllQueues();

    // The names ("<queue>-<id>") of all jobs the scheduler knows, completed ones included.
    std::optional<QStringList> jobs();
    // Waits until no job is pending or processing.
    bool waitUntilIdle(int timeoutMs);
    // Waits until the cups-pdf backend has written the file of `job` (a name
    // that jobs() gives) and returns its path; the caller deletes it.
    std::optional<QString> waitForPdf(const QString& job, int timeoutMs);

    // Writes into the scheduler's folder a copy of cups-pdf's PPD whose
    // printable area on A4 and on Letter leaves the given margins, in points,
    // and returns its path.
    std::optional<QString> writePdfPpdWithMargins(int left, int top, int right, int bottom);

    // The folder into which cups-pdf writes the jobs of this process's user.
    static QString pdfOutputFolder();
    // The number of pages of a PDF file, or nothing when it cannot be read.
    static std::optional<int> pdfPageCount(const QString& pdfFile);
    // The first page of a PDF file rendered at `dpi`.
    static QImage renderFirstPage(const QString& pdfFile, int dpi);

private:
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    bool writeConfiguration();
    QString path(const QString& relative) const;
    QString logTail() const;

    QTemporaryDir dir_;
    QProcess cupsd_;
    bool paused_ = false;
    QString error_;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> savedEnvironment_;
};

} // namespace tarvole::test

// Skips the calling test function, with the reason, where this machine cannot
// run the scheduler. Continuous integration runs as root with every package
// installed, so a skip there would hide the test: there it fails instead.
#define TARVOLE_REQUIRE_CUPS_SCHEDULER()                                                           \
    do {                                                                                           \
        const QString reason = ::tarvole::test::CupsScheduler::unavailableReason();                \
        if (!reason.isEmpty()) {                                                                   \
            if (qEnvironmentVariableIsSet("CI"))                                                   \
                QFAIL(qPrintable(QStringLiteral("cannot run a CUPS scheduler on CI: ") + reason)); \
            QSKIP(qPrintable(reason));                                                             \
        }                                                                                          \
    } while (false)
