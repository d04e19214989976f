#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private session bus with the AT-SPI bus launcher on it. A Qt program
// started with that session bus publishes its widgets on the accessibility
// bus (window titles, label and button texts), which lets a test read what a
// window says instead of guessing from pixels.
class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Needs DISPLAY set to the private X server and a QCoreApplication. False
    // with the reason in error() when the buses do not come up.
    bool start();
    void stop();

    // For the programs' DBUS_SESSION_BUS_ADDRESS.
    QString sessionAddress() const { return sessionAddress_; }
    // Our connection to the bus on which the programs' widgets are published.
    QDBusConnection connection() const;
    QString error() const { return error_; }

private:
    QString askAccessibilityAddress() const;

    QTemporaryDir dir_;
    QProcess session_;
    QProcess launcher_;
    QString sessionAddress_;
    QString error_;
};
