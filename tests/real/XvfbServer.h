#pragma once

#include <QProcess>
#include <QString>

// A private X server for one test run: a fresh display number, no TCP, and
// gone with the object.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it takes clients; false with the
    // reason in error() when it does not.
    bool start();
    void stop();

    // ":N", for DISPLAY.
    QString display() const { return display_; }
    QString error() const { return error_; }

private:
    QProcess process_;
    QString display_;
    QString error_;
};
