#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

// Records what the private sound server's null sink plays, with parec:
// 22050 Hz, mono, 16-bit, the background loop's own format, as bare samples.
class SinkRecorder {
public:
    SinkRecorder();
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // Returns once sound data reaches the file, or false on failure.
    bool start();
    // Ends the recording and returns its samples.
    std::vector<std::int16_t> stop();
    QString error() const { return error_; }

    static constexpr int kRate = 22050;

private:
    QTemporaryDir dir_;
    QString path_;
    QProcess process_;
    QString error_;
};
