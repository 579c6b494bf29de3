#pragma once
// What went wrong when the window could not be printed. The print service
// reports it; the window that asked for the print tells the user.

namespace tarvole::platform {

enum class PrintFailure {
    // The program's print module is missing or is not one it can use.
    ModuleNotLoaded = 1,
    // No print scheduler takes connections on this machine.
    NoPrintService,
    // The print scheduler took the connection but did not answer in time.
    ServiceNotResponding,
    // The scheduler has no default printer.
    NoDefaultPrinter,
    // The default printer is stopped: it would hold the job, not print it.
    PrinterStopped,
    // The default printer refuses new jobs.
    PrinterNotAccepting,
    // The scheduler gave no details of the default printer, its paper among them.
    PrinterUnavailable,
    // The page could not be drawn, or the job could not be created.
    JobNotStarted,
    // The page could not be sent to the job, or the job could not be closed.
    JobNotFinished,
};

} // namespace tarvole::platform
