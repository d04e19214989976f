#include "AccessibilityBus.h"

#include "ToolRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <csignal>

namespace {

// Nothing to activate on the session bus: the launcher is started by hand.
constexpr const char* kSessionConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

AccessibilityBus::AccessibilityBus() = default;

AccessibilityBus::~AccessibilityBus()
{
    stop();
}

bool AccessibilityBus::start()
{
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the buses");
        return false;
    }
    const QString socket = dir_.filePath(QStringLiteral("session"));
    QFile config(dir_.filePath(QStringLiteral("session.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(QString::fromLatin1(kSessionConfig).arg(socket).toUtf8()) < 0) {
        error_ = QStringLiteral("cannot write the session bus settings");
        return false;
    }
    config.close();
    session_.setStandardErrorFile(QProcess::nullDevice());
    session_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config.fileName(),
                    QStringLiteral("--print-address=1")});
    if (!session_.waitForStarted(10000) || !session_.waitForReadyRead(10000)) {
        error_ = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    sessionAddress_ = QString::fromUtf8(session_.readLine()).trimmed();

    // The launcher puts the accessibility bus in its runtime folder and reads
    // its settings from home: both private, so that nothing lands in the real
    // home folder and parallel runs do not meet.
    const QString home = dir_.filePath(QStringLiteral("home"));
    const QString runtime = dir_.filePath(QStringLiteral("run"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    launcher_.setProcessEnvironment(env);
    launcher_.setStandardOutputFile(QProcess::nullDevice());
    launcher_.setStandardErrorFile(dir_.filePath(QStringLiteral("launcher.log")));
    launcher_.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                    {QStringLiteral("--launch-immediately"), QStringLiteral("--a11y=1")});
    if (!launcher_.waitForStarted(10000)) {
        error_ = QStringLiteral("at-spi-bus-launcher did not start");
        return false;
    }
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        a11yAddress_ = askAccessibilityAddress();
        if (!a11yAddress_.isEmpty())
            return true;
        if (launcher_.state() != QProcess::Running)
            break;
        QThread::msleep(100);
    }
    error_ = QStringLiteral("the accessibility bus did not come up");
    return false;
}

QString AccessibilityBus::askAccessibilityAddress() const
{
    const ToolResult r = runTool(QStringLiteral("busctl"),
                                 {QStringLiteral("--address=") + sessionAddress_, QStringLiteral("call"),
                                  QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                  QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"),
                                  QStringLiteral("--json=short")},
                                 5000);
    if (!r.ok())
        return {};
    return QJsonDocument::fromJson(r.out).object().value(QStringLiteral("data")).toArray().at(0).toString();
}

qint64 AccessibilityBus::registryPid() const
{
    if (a11yAddress_.isEmpty())
        return 0;
    const ToolResult r = runTool(QStringLiteral("busctl"),
                                 {QStringLiteral("--address=") + a11yAddress_, QStringLiteral("call"),
                                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"),
                                  QStringLiteral("s"), QStringLiteral("org.a11y.atspi.Registry"),
                                  QStringLiteral("--json=short")},
                                 5000);
    if (!r.ok())
        return 0;
    return QJsonDocument::fromJson(r.out).object().value(QStringLiteral("data")).toArray().at(0).toInteger();
}

void AccessibilityBus::stop()
{
    // The registry daemon, started on demand by the accessibility bus, does
    // not leave with the launcher: it is ended by its own process id.
    const qint64 registry = registryPid();
    stopProcess(launcher_);
    if (registry > 0)
        ::kill(static_cast<pid_t>(registry), SIGTERM);
    stopProcess(session_);
    a11yAddress_.clear();
}
