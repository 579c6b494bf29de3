/*
 * Runs a private CUPS scheduler in a temporary folder and arranges its queues, so that a test can
 * print through the cups-pdf backend and inspect the PDF it writes. Command-line tools are started
 * as child processes through runTool, and their failure text lands in error_. The usual order is:
 * pointClientsHere, so that clients in this process reach the private socket; arrange with a
 * PrinterSetup, which starts cupsd on demand; print; then jobs and waitForPdf to find the output
 * file. The destructor stops cupsd and puts back every environment variable that pointClientsHere
 * changed.
 */
#include "tests/support/cups_scheduler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace tarvole::test {

namespace {

// Fixed install paths of the cups-pdf backend, its configuration and its PPD; unavailableReason
// requires each one to exist.
const QString kPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPdfConfig = QStringLiteral("/etc/cups/cups-pdf.conf");
const QString kPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// The same PPD as the scheduler's driver index names it.
const QString kPdfModel = QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd");

// A tool gets up to 15 s to start and another 15 s to finish. cupsd start-up is polled every 50 ms
// for up to 15 s.
constexpr int kToolTimeoutMs = 15000;
constexpr int kStartTimeoutMs = 15000;
constexpr int kPollMs = 50;

QString findProgram(const QString& name)
{
    const QString inPath = QStandardPaths::findExecutable(name);
    if (!inPath.isEmpty())
        return inPath;
    // The sbin and bin folders are searched as well, since cupsd and lpadmin may be absent from
    // PATH.
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                           QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// Runs a program to its end; true when it ran and exited with status 0.
bool runTool(const QString& name, const QStringList& arguments, QString* output, QString* error)
{
    const QString program = findProgram(name);
    if (program.isEmpty()) {
        *error = name + QStringLiteral(": program not found");
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    const QString command = name + u' ' + arguments.join(u' ');
    if (!process.waitForStarted(kToolTimeoutMs)) {
        *error = command + QStringLiteral(": could not start: ") + process.errorString();
        return false;
    }
    // A tool that hangs is killed and reaped before returning, so no child is left behind.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        *error = command + QStringLiteral(": no answer within %1 s").arg(kToolTimeoutMs / 1000);
        return false;
    }
    // Standard output is read before the exit check, so that it can go both to the caller and into
    // the error text.
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (output)
        *output = out;
    // A crash counts as a failure even when the exit code reads 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = command + QStringLiteral(": exit status %1: ").arg(process.exitCode())
                 + QString::fromLocal8Bit(process.readAllStandardError()).trimmed() + u' '
                 + out.trimmed();
        return false;
    }
    return true;
}

struct passwd* currentUser()
{
    // Null when the effective user id has no password entry; unavailableReason reports that case,
    // and pdfOutputFolder tolerates it.
    return getpwuid(geteuid());
}

} // namespace

// Owner gets read, write and search; group and others get read and search only, so other users can
// enter the folder but not write to it.
CupsScheduler::CupsScheduler()
{
    // Filters run as the scheduler's unprivileged user and must reach the spool.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
}

CupsScheduler::~CupsScheduler()
{
    // cupsd is stopped first. Then each variable saved by pointClientsHere is put back, or removed
    // if it was unset before.
    stop();
    for (const auto& [name, value] : savedEnvironment_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

// Empty when everything is in place. Otherwise it names the first thing missing, checked in this
// order: root, the tools, the cups-pdf files, then the password entry.
QString CupsScheduler::unavailableReason()
{
    if (geteuid() != 0)
        return QStringLiteral("a private CUPS scheduler and the cups-pdf backend need root");
    for (const char* program :
         {"cupsd", "lpadmin", "lpstat", "cupsdisable", "cupsreject", "pdftoppm", "pdfinfo"}) {
        if (findProgram(QString::fromLatin1(program)).isEmpty())
            return QStringLiteral(
                       "%1 is missing (Debian packages cups, cups-client, poppler-utils)")
                .arg(QString::fromLatin1(program));
    }
    for (const QString& file : {kPdfBackend, kPdfConfig, kPdfPpd}) {
        if (!QFileInfo::exists(file))
            return file + QStringLiteral(" is missing (Debian package printer-driver-cups-pdf)");
    }
    if (!currentUser())
        return QStringLiteral("the current user has no entry in the password database");
    return {};
}

QString CupsScheduler::path(const QString& relative) const
{
    return dir_.filePath(relative);
}

QString CupsScheduler::socketPath() const
{
    return path(QStringLiteral("cups.sock"));
}

void CupsScheduler::pointClientsHere()
{
    // CUPS_SERVERROOT and HOME point at empty folders, so client settings from the real system and
    // home folder are not read. LPDEST and PRINTER are removed, so the default printer comes from
    // the private scheduler.
    QDir().mkpath(path(QStringLiteral("home")));
    QDir().mkpath(path(QStringLiteral("client")));
    const QList<std::pair<QByteArray, std::optional<QByteArray>>> wanted = {
        {"CUPS_SERVER", socketPath().toLocal8Bit()},
        {"CUPS_SERVERROOT", path(QStringLiteral("client")).toLocal8Bit()},
        {"HOME", path(QStringLiteral("home")).toLocal8Bit()},
        {"LPDEST", std::nullopt},
        {"PRINTER", std::nullopt},
    };
    for (const auto& [name, value] : wanted) {
        // A variable that was unset is saved as nullopt, so the destructor unsets it instead of
        // setting it to an empty value.
        std::optional<QByteArray> old;
        if (qEnvironmentVariableIsSet(name.constData()))
            old = qgetenv(name.constData());
        savedEnvironment_.append({name, old});
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

bool CupsScheduler::writeConfiguration()
{
    // Creating spool/tmp also creates spool, which the configuration names as RequestRoot.
    for (const char* folder : {"spool/tmp", "cache", "state", "log", "ppd"}) {
        if (!QDir().mkpath(path(QString::fromLatin1(folder)))) {
            error_ = QStringLiteral("cannot create ") + path(QString::fromLatin1(folder));
            return false;
        }
    }
    // Fails when the file cannot be opened or when the number of bytes written differs from the
    // encoded text's size; error_ then names the file.
    const auto write = [this](const QString& name, const QString& text) {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(text.toLocal8Bit()) != text.toLocal8Bit().size()) {
            error_ = QStringLiteral("cannot write ") + file.fileName();
            return false;
        }
        return true;
    };
    // One local socket, no browsing, no web pages, and nobody asked for a password.
    const QString cupsd =
        QStringLiteral(
            "Listen %1\n"
            "LogLevel info\n"
            "Browsing No\n"
            "WebInterface No\n"
            "DefaultAuthType None\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            .arg(socketPath());
    // Every folder and log lies under the temporary folder, and FileDevice No refuses file: device
    // URIs.
    const QString files = QStringLiteral("ServerRoot %1\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/spool/tmp\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "ErrorLog %1/log/error_log\n"
                                         "AccessLog %1/log/access_log\n"
                                         "PageLog %1/log/page_log\n"
                                         "Printcap %1/printcap\n"
                                         "FileDevice No\n")
                              .arg(dir_.path());
    if (!write(QStringLiteral("cupsd.conf"), cupsd)
        || !write(QStringLiteral("cups-files.conf"), files))
        return false;
    // Job ids start from this process's id, so that schedulers of tests that
    // run side by side never give two jobs the same id, and so never the same
    // output file.
    if (!QFileInfo::exists(path(QStringLiteral("cache/job.cache")))) {
        // The pid modulo 200000000, times 10, plus 1: pid 4321 gives 43211, and the largest
        // possible value is 1999999991. The file is written only when absent, so a restarted
        // scheduler keeps its own counter.
        const qint64 firstJob = QCoreApplication::applicationPid() % 200000000 * 10 + 1;
        if (!write(QStringLiteral("cache/job.cache"),
                   QStringLiteral("NextJobId %1\n").arg(firstJob)))
            return false;
    }
    return true;
}

bool CupsScheduler::start()
{
    // Calling start again while cupsd runs does nothing and succeeds.
    if (isRunning())
        return true;
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder: ") + dir_.errorString();
        return false;
    }
    if (!writeConfiguration())
        return false;

    // cupsd's output and errors go together to log/cupsd.out, appended across restarts, which
    // logTail reads.
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.setStandardOutputFile(path(QStringLiteral("log/cupsd.out")), QIODevice::Append);
    // -f keeps cupsd in the foreground so that QProcess owns the process and stop can end it; -c
    // and -s name the two files just written.
    cupsd_.start(findProgram(QStringLiteral("cupsd")),
                 {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                  QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    if (!cupsd_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
        return false;
    }
    // A started process is not yet a ready scheduler. The loop waits for the socket file and for
    // lpstat -r to report the scheduler running, and fails at once, with the log tail, if cupsd
    // exits in the meantime.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        if (cupsd_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("cupsd ended at once with status %1: %2")
                         .arg(cupsd_.exitCode())
                         .arg(logTail());
            return false;
        }
        QString output, ignored;
        if (QFileInfo::exists(socketPath())
            && runTool(QStringLiteral("lpstat"),
                       {QStringLiteral("-h"), socketPath(), QStringLiteral("-r")}, &output,
                       &ignored)
            && output.contains(QStringLiteral("scheduler is running")))
            return true;
        QThread::msleep(kPollMs);
    }
    error_ = QStringLiteral("cupsd did not answer on %1 within %2 s: %3")
                 .arg(socketPath())
                 .arg(kStartTimeoutMs / 1000)
                 .arg(logTail());
    // Stopped so that a half-started scheduler is not left running.
    stop();
    return false;
}

void CupsScheduler::stop()
{
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    // A process frozen with SIGSTOP does not handle SIGTERM until it is continued, so it is
    // resumed first.
    resume();
    cupsd_.terminate();
    // After a 10 s grace period the process is killed outright.
    if (!cupsd_.waitForFinished(10000)) {
        cupsd_.kill();
        cupsd_.waitForFinished();
    }
}

bool CupsScheduler::isRunning() const
{
    return cupsd_.state() != QProcess::NotRunning;
}

bool CupsScheduler::pause()
{
    // pause freezes the whole scheduler, so clients get no answer. paused_ records this for resume
    // and stop.
    if (!isRunning() || ::kill(pid_t(cupsd_.processId()), SIGSTOP) != 0) {
        error_ = QStringLiteral("cannot stop cupsd with SIGSTOP");
        return false;
    }
    paused_ = true;
    return true;
}

bool CupsScheduler::resume()
{
    // When not paused, resume succeeds without doing anything, so it can safely be called before
    // any operation.
    if (!paused_)
        return true;
    if (!isRunning() || ::kill(pid_t(cupsd_.processId()), SIGCONT) != 0) {
        error_ = QStringLiteral("cannot continue cupsd with SIGCONT");
        return false;
    }
    paused_ = false;
    return true;
}

// Each setup builds on the one before: start and remove all queues, add the queue "spare", make it
// the default, then make one change to it or to the scheduler. DefaultStopped, DefaultRejecting
// and SchedulerPaused all get the default queue first.
bool CupsScheduler::arrange(PrinterSetup setup)
{
    const QString queue = QStringLiteral("spare");
    if (setup == PrinterSetup::NoScheduler) {
        stop();
        return true;
    }
    // Resuming first lets a scheduler left paused by an earlier arrange answer lpstat and lpadmin
    // again.
    if (!resume() || !start() || !removeAllQueues())
        return false;
    if (setup == PrinterSetup::NoQueue)
        return true;
    if (!addPdfQueue(queue))
        return false;
    if (setup == PrinterSetup::QueueNotDefault)
        return true;
    if (!setDefault(queue))
        return false;
    switch (setup) {
    case PrinterSetup::DefaultStopped: return stopQueue(queue);
    case PrinterSetup::DefaultRejecting: return rejectJobs(queue);
    case PrinterSetup::SchedulerPaused: return pause();
    default: return true;
    }
}

// The last 2000 characters of cupsd's own output followed by its error log, for use in error
// messages; missing files are skipped.
QString CupsScheduler::logTail() const
{
    QString text;
    for (const char* name : {"log/cupsd.out", "log/error_log"}) {
        QFile file(path(QString::fromLatin1(name)));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromLocal8Bit(file.readAll());
    }
    return text.right(2000).trimmed();
}

bool CupsScheduler::run(const QString& program, const QStringList& arguments, QString* output)
{
    return runTool(program, arguments, output, &error_);
}

bool CupsScheduler::addPdfQueue(const QString& name, const QString& pageSize,
                                const QString& ppdFile)
{
    // cups-pdf:/ sends jobs to the cups-pdf backend, and -E enables the queue and lets it accept
    // jobs. Without ppdFile the driver-index model is used; otherwise the given PPD is used, such
    // as the one writePdfPpdWithMargins writes.
    QStringList arguments = {QStringLiteral("-h"), socketPath(),
                             QStringLiteral("-p"), name,
                             QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                             QStringLiteral("-E")};
    if (ppdFile.isEmpty())
        arguments << QStringLiteral("-m") << kPdfModel;
    else
        arguments << QStringLiteral("-P") << ppdFile;
    // Label=2 ends every output file name with the job id.
    arguments << QStringLiteral("-o") << QStringLiteral("PageSize=") + pageSize
              << QStringLiteral("-o") << QStringLiteral("Label=2");
    return run(QStringLiteral("lpadmin"), arguments);
}

bool CupsScheduler::setDefault(const QString& name)
{
    return run(QStringLiteral("lpadmin"),
               {QStringLiteral("-h"), socketPath(), QStringLiteral("-d"), name});
}

bool CupsScheduler::stopQueue(const QString& name)
{
    return run(QStringLiteral("cupsdisable"), {QStringLiteral("-h"), socketPath(), name});
}

bool CupsScheduler::rejectJobs(const QString& name)
{
    return run(QStringLiteral("cupsreject"), {QStringLiteral("-h"), socketPath(), name});
}

bool CupsScheduler::removeAllQueues()
{
    QString output;
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-h"), socketPath(), QStringLiteral("-e")},
             &output))
        return false;
    // lpstat -e prints one queue name per line, and each one is removed with lpadmin -x; the first
    // failure stops the loop.
    const QStringList names = output.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (!run(QStringLiteral("lpadmin"),
                 {QStringLiteral("-h"), socketPath(), QStringLiteral("-x"), name.trimmed()}))
            return false;
    }
    return true;
}

std::optional<QStringList> CupsScheduler::jobs()
{
    QString output;
    // -W all also lists completed jobs, so a job that has already printed still appears.
    if (!run(QStringLiteral("lpstat"),
             {QStringLiteral("-h"), socketPath(), QStringLiteral("-W"), QStringLiteral("all"),
              QStringLiteral("-o")},
             &output))
        return std::nullopt;
    // Each line starts with the job's name, "<queue>-<id>".
    QStringList names;
    // A line such as "spare-42 root 1024 ..." gives "spare-42".
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts))
        names.append(line.section(u' ', 0, 0, QString::SectionSkipEmpty));
    return names;
}

bool CupsScheduler::waitUntilIdle(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QString output;
    do {
        // lpstat -o lists only jobs not yet completed, so empty output means idle. The do loop
        // asks at least once, even with a timeout of 0.
        if (!run(QStringLiteral("lpstat"),
                 {QStringLiteral("-h"), socketPath(), QStringLiteral("-o")}, &output))
            return false;
        if (output.trimmed().isEmpty())
            return true;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    error_ = QStringLiteral("jobs still waiting after %1 s: %2 %3")
                 .arg(timeoutMs / 1000)
                 .arg(output.trimmed(), logTail());
    return false;
}

std::optional<QString> CupsScheduler::waitForPdf(const QString& job, int timeoutMs)
{
    // The id is the text after the last hyphen: "spare-42" gives "42", even when the queue name
    // itself has hyphens.
    const QString jobId = job.section(u'-', -1);
    const QDeadlineTimer deadline(timeoutMs);
    // waitUntilIdle gets the whole timeout, but the file search below stops at the deadline set
    // above, so both waits together stay close to timeoutMs.
    if (!waitUntilIdle(timeoutMs))
        return std::nullopt;
    const QDir folder(pdfOutputFolder());
    // Label=2, set in addPdfQueue, makes the file name end with -job_ and the id: id 42 gives the
    // pattern *-job_42.pdf.
    const QStringList pattern = {QStringLiteral("*-job_") + jobId + QStringLiteral(".pdf")};
    do {
        // The job is complete once the backend has ended, and the backend ends
        // after writing the file.
        const QStringList found = folder.entryList(pattern, QDir::Files);
        if (!found.isEmpty())
            return folder.filePath(found.first());
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    error_ = QStringLiteral("no file %1 in %2 after %3 s: %4")
                 .arg(pattern.first(), folder.path())
                 .arg(timeoutMs / 1000)
                 .arg(logTail());
    return std::nullopt;
}

std::optional<QString> CupsScheduler::writePdfPpdWithMargins(int left, int top, int right,
                                                             int bottom)
{
    QFile source(kPdfPpd);
    if (!source.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("cannot read ") + kPdfPpd;
        return std::nullopt;
    }
    // Read as Latin-1 and written back with toLatin1, so bytes outside the edited lines come back
    // unchanged.
    QString text = QString::fromLatin1(source.readAll());
    // Printable area as PostScript has it: lower left and upper right corners,
    // from the bottom left of the page, in points.
    struct Paper {
        const char* key;
        int width;
        int height;
    };
    // Only the A4 and Letter entries are rewritten; if either is missing, nothing is written.
    for (const Paper& paper : {Paper{"A4", 595, 842}, Paper{"Letter", 612, 792}}) {
        const QRegularExpression line(QStringLiteral("^(\\*ImageableArea %1/[^:]*:) \"[^\"]*\"")
                                          .arg(QString::fromLatin1(paper.key)),
                                      QRegularExpression::MultilineOption);
        if (!line.match(text).hasMatch()) {
            error_ = QStringLiteral("no printable area for %1 in %2")
                         .arg(QString::fromLatin1(paper.key), kPdfPpd);
            return std::nullopt;
        }
        // A margin of 36 on every side gives A4 the value "36 36 559 806": left, bottom, 595 - 36
        // and 842 - 36.
        text.replace(line, QStringLiteral("\\1 \"%1 %2 %3 %4\"")
                               .arg(left)
                               .arg(bottom)
                               .arg(paper.width - right)
                               .arg(paper.height - top));
    }
    const QString target = path(QStringLiteral("margins.ppd"));
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toLatin1()) < 0) {
        error_ = QStringLiteral("cannot write ") + target;
        return std::nullopt;
    }
    return target;
}

QString CupsScheduler::pdfOutputFolder()
{
    // Used when the configuration has no Out line; when there are several, the last Out line wins.
    QString folder = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile config(kPdfConfig);
    if (config.open(QIODevice::ReadOnly)) {
        for (const QString& raw : QString::fromLocal8Bit(config.readAll()).split(u'\n')) {
            const QString line = raw.trimmed();
            if (line.section(u' ', 0, 0, QString::SectionSkipEmpty) == QStringLiteral("Out"))
                folder = line.section(u' ', 1, -1, QString::SectionSkipEmpty);
        }
    }
    // cups-pdf fills these in for the user who sent the job: this process's user.
    if (const struct passwd* user = currentUser()) {
        // Without a password entry the placeholders stay in the path unchanged.
        folder.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
        folder.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name));
    }
    return folder;
}

std::optional<int> CupsScheduler::pdfPageCount(const QString& pdfFile)
{
    QString output, error;
    if (!runTool(QStringLiteral("pdfinfo"), {pdfFile}, &output, &error))
        return std::nullopt;
    // pdfinfo prints a line like "Pages:          3". A tool failure or a missing line gives
    // nullopt.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(output);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

QImage CupsScheduler::renderFirstPage(const QString& pdfFile, int dpi)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QString error;
    // -singlefile writes the prefix plus .png with no page-number suffix, which is the file read
    // next. Any failure gives a null QImage. The temporary folder goes when the function returns,
    // after the image has been loaded.
    if (!runTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                  QStringLiteral("-singlefile"), QStringLiteral("-png"), pdfFile, prefix},
                 nullptr, &error))
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace tarvole::test
