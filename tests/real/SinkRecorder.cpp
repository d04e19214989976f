#include "SinkRecorder.h"

#include "ToolRun.h"

#include "PulseServer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

SinkRecorder::SinkRecorder() : path_(dir_.filePath(QStringLiteral("sink.wav"))) {}

SinkRecorder::~SinkRecorder()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool SinkRecorder::start()
{
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(dir_.filePath(QStringLiteral("parec.log")));
    // A short latency: the default holds seconds of sound in the server, and
    // a recording cut off then would lose its end.
    process_.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QLatin1String(PulseServer::kMonitor), QStringLiteral("--file-format=wav"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                    QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), path_});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("parec did not start: ") + process_.errorString();
        return false;
    }
    // The header alone is 44 bytes; more means the monitor is being recorded.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (process_.state() != QProcess::Running) {
            error_ = QStringLiteral("parec stopped at start");
            return false;
        }
        if (QFileInfo(path_).size() > 1024)
            return true;
        QThread::msleep(20);
    }
    error_ = QStringLiteral("parec recorded nothing");
    return false;
}

QString SinkRecorder::stop()
{
    // parec finishes the WAV header when asked to stop, not when killed.
    stopProcess(process_, 10000);
    return path_;
}
