#pragma once

#include <QProcess>

// Asks a process to stop, waiting up to graceMs before killing it.
inline void stopProcess(QProcess& process, int graceMs = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
