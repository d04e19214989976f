#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private PulseAudio daemon whose only output is a null sink named "t":
// what plays there can be recorded from "t.monitor" and is heard by nobody.
class PulseServer {
public:
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Starts the daemon in a runtime folder of its own and waits until it
    // takes clients; false with the reason in error() when it does not.
    bool start();
    void stop();

    // For XDG_RUNTIME_DIR and PULSE_SERVER.
    QString runtimeDir() const { return runtime_.path(); }
    QString serverAddress() const;
    QString error() const { return error_; }

    static constexpr const char* kSink = "t";
    static constexpr const char* kMonitor = "t.monitor";

private:
    QTemporaryDir runtime_;
    QProcess process_;
    QString error_;
};
