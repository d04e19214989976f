#include "XvfbServer.h"

#include "StopProcess.h"

#include <QDeadlineTimer>

XvfbServer::XvfbServer() = default;

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::start()
{
    // Xvfb picks a free display itself and writes its number to the given
    // descriptor once it listens: descriptor 1 is our end of its stdout.
    // Key repeat starts late so that a short press in a test never repeats.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-ardelay"), QStringLiteral("2000"), QStringLiteral("-arinterval"),
                    QStringLiteral("100")});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("Xvfb did not start: ") + process_.errorString();
        return false;
    }
    QByteArray out;
    const QDeadlineTimer deadline(15000);
    while (!out.contains('\n') && process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        out += process_.readAllStandardOutput();
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        error_ = QStringLiteral("Xvfb did not report a display number");
        stop();
        return false;
    }
    display_ = QStringLiteral(":%1").arg(number);
    return true;
}

void XvfbServer::stop()
{
    stopProcess(process_);
}
