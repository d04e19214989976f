#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// The vorlux executable run from a program directory of its own: a fresh
// folder holding copies of the executable and BPULSE.WAV, so that its
// score.sys is the test's alone.
class GameProcess {
public:
    // With a folder name, the program directory is a folder of that name in
    // the fresh one: a path as a user may have chosen it.
    explicit GameProcess(const QString& folderName = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the program with the private X, sound and accessibility buses.
    bool start();

    QString dir() const { return dir_; }
    void writeFile(const QString& name, const QByteArray& bytes) const;
    // The high-score file under whatever case of its name the program gave
    // it; nothing when there is none, or more than one.
    std::optional<QByteArray> scoreFile() const;

    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() == QProcess::Running; }
    bool waitForExit(int timeoutMs = 10000);
    bool exitedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return process_.exitCode(); }
    // What the program wrote to stderr, for failure messages.
    QByteArray errors() const;

private:
    QString filePath(const QString& name) const { return dir_ + QLatin1Char('/') + name; }

    QTemporaryDir root_;
    QString dir_;
    // Kept out of the program directory, which the tests look through.
    QTemporaryDir logs_;
    QProcess process_;
};
