#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private session bus with the AT-SPI bus launcher on it. A Qt program
// started with sessionEnvironment() publishes its widgets there (window
// titles, label and button texts), which lets a test read what a window says
// instead of guessing from pixels.
class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Needs DISPLAY set to the private X server. False with the reason in
    // error() when the buses do not come up.
    bool start();
    void stop();

    QString sessionAddress() const { return sessionAddress_; }
    // The bus on which the programs' widgets are published.
    QString accessibilityAddress() const { return a11yAddress_; }
    QString error() const { return error_; }

private:
    QString askAccessibilityAddress() const;
    qint64 registryPid() const;

    QTemporaryDir dir_;
    QProcess session_;
    QProcess launcher_;
    QString sessionAddress_;
    QString a11yAddress_;
    QString error_;
};
