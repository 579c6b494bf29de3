#pragma once
// Runs the application's real event loop until the program ends.

#include <QApplication>
#include <QTimer>

#include <functional>

// Schedules `action`, runs the event loop, and tells whether the program ended
// with status 0 within a few seconds.
inline bool endsAfter(const std::function<void()>& action)
{
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    QTimer::singleShot(0, qApp, action);
    const int status = QApplication::exec();
    return !timedOut && status == 0;
}
