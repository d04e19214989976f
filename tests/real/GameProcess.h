#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The vorlux executable run from a program directory of its own: a fresh
// folder holding copies of the executable and BPULSE.WAV, so that its
// score.sys is the test's alone.
class GameProcess {
public:
    // The program directory is a folder of the given name ("game" when none
    // is given) in a fresh one: a path as a user may have chosen it. The name
    // is bytes as the file system takes them, UTF-8 or not ("v\xff").
    explicit GameProcess(const QByteArray& folderName = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // This process's environment with the private accessibility bus added:
    // what start() gives the program. It already names the private X and
    // sound servers.
    static QProcessEnvironment sessionEnvironment();
    bool start() { return start(sessionEnvironment()); }
    // Starts the program with exactly this environment, to see it without a
    // display or with one that is not there.
    bool start(const QProcessEnvironment& environment);

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path path(std::string_view name) const { return dir_ / name; }
    void writeFile(std::string_view name, std::string_view bytes) const;
    // The high-score file under whatever case of its name the program gave
    // it; nothing when there is none, or more than one.
    std::optional<std::string> scoreFile() const;

    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() == QProcess::Running; }
    bool waitForExit(int timeoutMs = 10000);
    bool exitedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return process_.exitCode(); }
    // Everything the program has written to its standard error.
    QByteArray standardError() const;

private:
    std::filesystem::path root_;
    std::filesystem::path dir_;
    // Beside the program directory, which the tests look through.
    std::filesystem::path errorLog_;
    QProcess process_;
};
