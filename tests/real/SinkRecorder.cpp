/*
 * Records the null sink's monitor to a raw file with parec in a temporary folder, then turns that
 * file into samples. start() launches parec and returns true only once more than 1024 bytes have
 * arrived. stop() ends parec and reads whatever the file holds. The destructor kills a recorder
 * that is still running and does not read its file.
 */
#include "SinkRecorder.h"

#include "PulseServer.h"
#include "StopProcess.h"
#include "support/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstring>

// path_ is built from dir_, so dir_ must stay declared before path_.
SinkRecorder::SinkRecorder() : path_(dir_.filePath(QStringLiteral("sink.raw"))) {}

SinkRecorder::~SinkRecorder()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool SinkRecorder::start()
{
    process_.setStandardOutputFile(path_);
    process_.setStandardErrorFile(dir_.filePath(QStringLiteral("parec.log")));
    // A short latency: the default holds seconds of sound in the server, and
    // a recording cut off then would lose its end.
    process_.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QLatin1String(PulseServer::kMonitor), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                    QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("parec did not start: ") + process_.errorString();
        return false;
    }
    // Some data in the file means the monitor is being recorded.
    if (!QTest::qWaitFor([&] { return process_.state() != QProcess::Running || QFileInfo(path_).size() > 1024; },
                         10000)) {
        error_ = QStringLiteral("parec recorded nothing");
        return false;
    }
    // The wait above also ends if parec exits, so an early exit is told apart here from a
    // recording that has begun.
    if (process_.state() != QProcess::Running) {
        error_ = QStringLiteral("parec stopped at start");
        return false;
    }
    return true;
}

std::vector<std::int16_t> SinkRecorder::stop()
{
    // parec gets up to 10 s to end after being asked, before it is killed.
    stopProcess(process_, 10000);
    // A file that cannot be read counts as empty and yields no samples.
    const std::string bytes = readBytes(QFile::encodeName(path_).toStdString()).value_or(std::string());
    // An odd trailing byte is dropped: for example, 4411 bytes give 2205 samples.
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}
