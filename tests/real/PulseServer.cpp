#include "PulseServer.h"

#include "ToolRun.h"

#include <QProcessEnvironment>
#include <QTest>

PulseServer::PulseServer() = default;

PulseServer::~PulseServer()
{
    stop();
}

QString PulseServer::serverAddress() const
{
    return QStringLiteral("unix:") + runtime_.filePath(QStringLiteral("pulse/native"));
}

bool PulseServer::start()
{
    if (!runtime_.isValid()) {
        error_ = QStringLiteral("no temporary folder for PulseAudio");
        return false;
    }
    // HOME points into the private folder too, so that the daemon's cookie and
    // state never touch the real home folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("HOME"), runtime_.path());
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("DISPLAY"));
    process_.setProcessEnvironment(env);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(runtime_.filePath(QStringLiteral("daemon.log")));
    process_.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--load=module-null-sink sink_name=%1").arg(QLatin1String(kSink)),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1")});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("pulseaudio did not start: ") + process_.errorString();
        return false;
    }
    if (!QTest::qWaitFor([&] { return process_.state() != QProcess::Running || answers(); }, 20000)) {
        error_ = QStringLiteral("pulseaudio did not answer in time");
        stop();
        return false;
    }
    if (process_.state() != QProcess::Running) {
        error_ = QStringLiteral("pulseaudio stopped at start; see its log");
        return false;
    }
    return true;
}

bool PulseServer::answers() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    const ToolResult r =
        runTool(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")}, 5000, env);
    if (!r.ok())
        return false;
    for (const QByteArray& line : r.out.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() > 1 && fields[1] == kSink)
            return true;
    }
    return false;
}

void PulseServer::stop()
{
    stopProcess(process_);
}
