#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

// Runs this process's event loop for a while: sound playing here and the
// clipboard need it.
inline void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Asks again every step until the answer is yes or the time is up, keeping
// the event loop going in between. Returns the last answer.
template <class Predicate>
bool waitUntil(Predicate&& done, int timeoutMs = 10000, int stepMs = 50)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, stepMs);
        QThread::msleep(stepMs);
    }
}
