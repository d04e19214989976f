/*
 * Brings up a private D-Bus session daemon and an AT-SPI bus launcher inside a temporary folder,
 * then opens two named Qt connections: one to that session bus and one to the accessibility bus
 * whose address the launcher publishes. start() writes the session settings, starts dbus-daemon
 * and reads the address it prints, starts the launcher with an environment pointed at that bus and
 * at private folders, then polls the launcher's GetAddress until it answers. stop() tears things
 * down in reverse order, and the destructor calls it, so it also runs after a start() that failed
 * partway.
 */
#include "AccessibilityBus.h"

#include "StopProcess.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QTest>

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

// Our connections, by the names Qt keeps them under.
const QString kSessionConnection = QStringLiteral("vorlux-tests-session");
// connection() and stop() look the connections up by these names instead of keeping
// QDBusConnection objects, so they only reach something once start() has registered them.
const QString kAccessibilityConnection = QStringLiteral("vorlux-tests-a11y");

}  // namespace

AccessibilityBus::AccessibilityBus() = default;

AccessibilityBus::~AccessibilityBus()
{
    stop();
}

bool AccessibilityBus::start()
{
    // QTemporaryDir creates its folder along with the object; without it there is nowhere for the
    // socket, the settings or the private home.
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the buses");
        return false;
    }
    // This path replaces %1 in kSessionConfig, so the daemon listens on a socket inside the
    // temporary folder.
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
    // --print-address=1 makes the daemon write its address to standard output, so waiting for
    // readable output is what gives readLine below something to take.
    if (!session_.waitForStarted(10000) || !session_.waitForReadyRead(10000)) {
        error_ = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    // trimmed() drops the trailing newline, which would otherwise become part of the address
    // handed to connectToBus and to the programs.
    sessionAddress_ = QString::fromUtf8(session_.readLine()).trimmed();
    if (!QDBusConnection::connectToBus(sessionAddress_, kSessionConnection).isConnected()) {
        error_ = QStringLiteral("cannot connect to the private session bus");
        return false;
    }

    // The launcher puts the accessibility bus in its runtime folder and reads
    // its settings from home: both private, so that nothing lands in the real
    // home folder and parallel runs do not meet.
    const QString home = dir_.filePath(QStringLiteral("home"));
    const QString runtime = dir_.filePath(QStringLiteral("run"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The launcher registers on whatever session bus this names, so it must be the private one and
    // not any bus the test run inherited.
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
    QString address;
    // The address is assigned inside the condition, which stops the wait either when GetAddress
    // answers or when the launcher has exited. After an exit, address stays empty and start()
    // fails at once instead of sitting out the full 20 seconds.
    const bool settled = QTest::qWaitFor(
        [&] { return !(address = askAccessibilityAddress()).isEmpty() || launcher_.state() != QProcess::Running; },
        20000);
    if (!settled || address.isEmpty()) {
        error_ = QStringLiteral("the accessibility bus did not come up");
        return false;
    }
    if (!QDBusConnection::connectToBus(address, kAccessibilityConnection).isConnected()) {
        error_ = QStringLiteral("cannot connect to the accessibility bus");
        return false;
    }
    return true;
}

QString AccessibilityBus::askAccessibilityAddress() const
{
    // Asks over the private session bus, through the connection start() opened; each call blocks
    // for at most 5 seconds.
    const QDBusMessage reply = QDBusConnection(kSessionConnection)
                                   .call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                                                        QStringLiteral("/org/a11y/bus"),
                                                                        QStringLiteral("org.a11y.Bus"),
                                                                        QStringLiteral("GetAddress")),
                                         QDBus::Block, 5000);
    // An error reply, for instance while org.a11y.Bus is not yet registered, gives an empty
    // string, which start() treats as not ready yet.
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
}

QDBusConnection AccessibilityBus::connection() const
{
    // Before start() connects or after stop() disconnects, the connection returned under this name
    // is not connected.
    return QDBusConnection(kAccessibilityConnection);
}

void AccessibilityBus::stop()
{
    // The registry daemon, started on demand by the accessibility bus, does
    // not leave with the launcher: it is ended by its own process id.
    uint registry = 0;
    // sessionAddress_ is only set once the session connection exists, so it marks that there are
    // connections to drop. Clearing it makes a second stop() skip this block.
    if (!sessionAddress_.isEmpty()) {
        if (const QDBusConnection a11y = connection(); a11y.isConnected())
            registry = a11y.interface()->servicePid(QStringLiteral("org.a11y.atspi.Registry")).value();
        QDBusConnection::disconnectFromBus(kAccessibilityConnection);
        QDBusConnection::disconnectFromBus(kSessionConnection);
        sessionAddress_.clear();
    }
    // The launcher is stopped first, then the registry, and the session daemon they were both
    // attached to comes last.
    stopProcess(launcher_);
    if (registry > 0)
        ::kill(static_cast<pid_t>(registry), SIGTERM);
    stopProcess(session_);
}
