#include "platform/print_service/print_service.h"

#include "platform/print_service/pdf_page.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <cups/cups.h>

#include <memory>

namespace tarvole::platform {

namespace {

// The longest one print waits on the scheduler, all its exchanges together.
constexpr int kAnswerTimeMs = 5000;
// How often a wait on the scheduler looks at the time left.
constexpr double kPollSeconds = 0.1;
// Pieces in which the page goes to the job.
constexpr qsizetype kPieceBytes = 64 * 1024;

// One connection to the scheduler named by the user's CUPS settings, with one
// time limit for everything said on it.
class SchedulerConnection
{
public:
    SchedulerConnection() : deadline_(kAnswerTimeMs)
    {
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             int(deadline_.remainingTime()), nullptr);
        // Every wait for the scheduler to read or answer ends once the time is up.
        if (http_)
            httpSetTimeout(http_, kPollSeconds, &SchedulerConnection::keepWaiting, this);
    }
    ~SchedulerConnection() { httpClose(http_); }
    SchedulerConnection(const SchedulerConnection&) = delete;
    SchedulerConnection& operator=(const SchedulerConnection&) = delete;

    http_t* http() const { return http_; }

    // What a failed exchange means: a scheduler that did not answer in time,
    // or else `failure`.
    PrintFailure failed(PrintFailure failure) const
    {
        return deadline_.hasExpired() ? PrintFailure::ServiceNotResponding : failure;
    }

private:
    static int keepWaiting(http_t*, void* connection)
    {
        return !static_cast<SchedulerConnection*>(connection)->deadline_.hasExpired();
    }

    QDeadlineTimer deadline_;
    http_t* http_ = nullptr;
};

struct DestinationFree {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
struct DestinationInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFree>;
using DestinationInfo = std::unique_ptr<cups_dinfo_t, DestinationInfoFree>;

bool succeeded(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

QByteArray optionOf(const cups_dest_t& destination, const char* name)
{
    return QByteArray(cupsGetOption(name, destination.num_options, destination.options));
}

// Sizes and margins in IPP come in hundredths of a millimetre.
qreal millimetres(int hundredths)
{
    return hundredths / 100.0;
}

// The paper the printer itself takes when a job names none, from its default media collection.
std::optional<Paper> printerDefaultPaper(http_t* http, cups_dest_t* destination, cups_dinfo_t* info)
{
    ipp_attribute_t* defaultMedia = cupsFindDestDefault(http, destination, info, "media-col");
    ipp_t* media = defaultMedia ? ippGetCollection(defaultMedia, 0) : nullptr;
    ipp_attribute_t* sizeAttribute =
        media ? ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t* size = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
    if (!size)
        return std::nullopt;
    const auto value = [](ipp_t* collection, const char* name) -> std::optional<int> {
        ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
        if (!attribute)
            return std::nullopt;
        return ippGetInteger(attribute, 0);
    };
    const auto width = value(size, "x-dimension");
    const auto length = value(size, "y-dimension");
    if (!width || !length || *width <= 0 || *length <= 0)
        return std::nullopt;
    // A printer that states no margin prints to the edge there.
    const auto margin = [&](const char* name) {
        return millimetres(value(media, name).value_or(0));
    };
    return Paper{QSizeF(millimetres(*width), millimetres(*length)),
                 QMarginsF(margin("media-left-margin"), margin("media-top-margin"),
                           margin("media-right-margin"), margin("media-bottom-margin"))};
}

// A paper the CUPS library finds for the printer: the one named by the
// user's own default options for it, or else a common size the printer takes.
std::optional<Paper> libraryDefaultPaper(http_t* http, cups_dest_t* destination, cups_dinfo_t* info)
{
    cups_size_t size{};
    if (!cupsGetDestMediaDefault(http, destination, info, CUPS_MEDIA_FLAGS_DEFAULT, &size)
        || size.width <= 0 || size.length <= 0)
        return std::nullopt;
    return Paper{QSizeF(millimetres(size.width), millimetres(size.length)),
                 QMarginsF(millimetres(size.left), millimetres(size.top), millimetres(size.right),
                           millimetres(size.bottom))};
}

// The paper for the page: the one the user chose for this printer in their
// own defaults, if any; else the printer's own.
std::optional<Paper> paperFor(http_t* http, cups_dest_t* destination, cups_dinfo_t* info)
{
    if (optionOf(*destination, "media").isEmpty()) {
        if (std::optional<Paper> paper = printerDefaultPaper(http, destination, info))
            return paper;
    }
    return libraryDefaultPaper(http, destination, info);
}

// The CUPS library asks for a password on the terminal by default; a print
// from a window must never wait on a terminal the user does not see, so a
// printer that wants one refuses the job instead.
const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

} // namespace

std::optional<PrintFailure> printOnDefaultPrinter(const QImage& image, const QString& title)
{
    cupsSetPasswordCB2(noPassword, nullptr);

    const SchedulerConnection scheduler;
    http_t* http = scheduler.http();
    if (!http)
        return scheduler.failed(PrintFailure::NoPrintService);

    // The default printer alone: no other queue ever takes the job.
    const Destination destination(cupsGetNamedDest(http, nullptr, nullptr));
    if (!destination) {
        return scheduler.failed(cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND
                                    ? PrintFailure::NoDefaultPrinter
                                    : PrintFailure::PrinterUnavailable);
    }
    if (optionOf(*destination, "printer-is-accepting-jobs") == "false")
        return PrintFailure::PrinterNotAccepting;
    // A stopped printer would hold the job with no word to the user.
    if (optionOf(*destination, "printer-state").toInt() == IPP_PSTATE_STOPPED)
        return PrintFailure::PrinterStopped;

    const DestinationInfo info(cupsCopyDestInfo(http, destination.get()));
    if (!info)
        return scheduler.failed(PrintFailure::PrinterUnavailable);
    const std::optional<Paper> paper = paperFor(http, destination.get(), info.get());
    if (!paper)
        return scheduler.failed(PrintFailure::PrinterUnavailable);

    const QByteArray pdf = pdfPage(image, *paper, title);
    if (pdf.isEmpty())
        return PrintFailure::JobNotStarted;

    const QByteArray name = title.toUtf8();
    int job = 0;
    // The job names the paper the user chose, so that the page goes on it as drawn.
    QByteArray chosenMedia = optionOf(*destination, "media");
    cups_option_t media{const_cast<char*>("media"), chosenMedia.data()};
    const ipp_status_t created =
        cupsCreateDestJob(http, destination.get(), info.get(), &job, name.constData(),
                          chosenMedia.isEmpty() ? 0 : 1, &media);
    if (created == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return PrintFailure::PrinterNotAccepting;
    if (!succeeded(created) || job <= 0)
        return scheduler.failed(PrintFailure::JobNotStarted);

    // Once the job exists, a failure cancels it, so that no part of a page prints.
    const auto cancelJob = [&] { cupsCancelDestJob(http, destination.get(), job); };
    if (cupsStartDestDocument(http, destination.get(), info.get(), job, name.constData(),
                              CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        cancelJob();
        return scheduler.failed(PrintFailure::JobNotStarted);
    }
    bool sent = true;
    for (qsizetype at = 0; sent && at < pdf.size(); at += kPieceBytes) {
        const qsizetype piece = std::min(kPieceBytes, pdf.size() - at);
        sent =
            cupsWriteRequestData(http, pdf.constData() + at, size_t(piece)) == HTTP_STATUS_CONTINUE;
    }
    // Closes the document even after a failed write, which leaves the
    // connection free to cancel the job.
    const ipp_status_t finished = cupsFinishDestDocument(http, destination.get(), info.get());
    if (!sent || !succeeded(finished)) {
        cancelJob();
        return scheduler.failed(PrintFailure::JobNotFinished);
    }
    return std::nullopt;
}

} // namespace tarvole::platform
