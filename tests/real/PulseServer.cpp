/*
 * Starts and stops a private PulseAudio daemon inside a temporary runtime folder, with a null sink
 * and a unix socket that takes anonymous clients. start() builds the child's environment, launches
 * the daemon, then polls until its socket file appears or the process dies. serverAddress() names
 * that same socket path, so clients reach this daemon. The destructor calls stop(), which returns
 * at once if the daemon is not running.
 */
#include "PulseServer.h"

#include "StopProcess.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTest>

PulseServer::PulseServer() = default;

PulseServer::~PulseServer()
{
    stop();
}

QString PulseServer::serverAddress() const
{
    // The socket is the one the native protocol module opens under XDG_RUNTIME_DIR/pulse, and
    // start() points XDG_RUNTIME_DIR at runtime_.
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
    // PULSE_SERVER and DISPLAY are dropped, so the daemon inherits neither a sound server address
    // nor an X display from this process.
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("DISPLAY"));
    process_.setProcessEnvironment(env);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // The daemon's messages go to daemon.log in the runtime folder, the log that the
    // stopped-at-start error refers to.
    process_.setStandardErrorFile(runtime_.filePath(QStringLiteral("daemon.log")));
    // -n skips the default configuration script, --exit-idle-time=-1 keeps the daemon up with no
    // clients, and auth-anonymous=1 lets clients connect without a cookie.
    process_.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--load=module-null-sink sink_name=%1").arg(QLatin1String(kSink)),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1")});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("pulseaudio did not start: ") + process_.errorString();
        return false;
    }
    // The modules load in the order given, so the sink is there once the
    // socket that takes clients is.
    const QString socket = runtime_.filePath(QStringLiteral("pulse/native"));
    // The wait also ends if the daemon exits, so a daemon that dies at start is reported at once
    // rather than after 20 s; the state check below tells the two cases apart.
    if (!QTest::qWaitFor([&] { return process_.state() != QProcess::Running || QFileInfo::exists(socket); }, 20000)) {
        error_ = QStringLiteral("pulseaudio did not open its socket in time");
        // On a timeout the daemon is still running, so it is stopped before returning false.
        stop();
        return false;
    }
    if (process_.state() != QProcess::Running) {
        error_ = QStringLiteral("pulseaudio stopped at start; see its log");
        return false;
    }
    return true;
}

void PulseServer::stop()
{
    stopProcess(process_);
}
