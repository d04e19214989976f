#include "play/HighScoreFile.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "toolkit/Toolkit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records of different lengths, so that a record cut short or two records
// mixed into one show up as bytes that no single write produces.
constexpr std::int16_t kValues[] = {7, 12345, -3, 0, 32767, -32768, 88};
constexpr int kValueCount = static_cast<int>(std::size(kValues));
constexpr int kKills = 200;

std::string recordOf(std::int16_t value)
{
    return (value >= 0 ? " " : "") + std::to_string(value) + "\r\n";
}

std::int16_t valueAt(int index)
{
    return kValues[index % kValueCount];
}

std::string readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

// The writer program, writing the values from first on, one byte on `reports`
// for each record in place.
struct Writer {
    pid_t pid = -1;
    int reports = -1;
};

Writer startWriter(const std::string& dir, int first)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::vector<std::string> args{VORLUX_RECORD_WRITER, dir};
    for (int i = 0; i < kValueCount; ++i)
        args.push_back(std::to_string(valueAt(first + i)));
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads reports until `wanted` have come, the writer's output ends, or the
// deadline passes (a writer that hangs). Returns how many came.
int readReports(int fd, int wanted, std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    int count = 0;
    char buffer[256];
    while (count < wanted) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        const ssize_t n = ::read(fd, buffer, std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(wanted - count)));
        if (n <= 0)
            break;
        count += static_cast<int>(n);
    }
    return count;
}

// After the writer is gone: the reports still in the pipe.
int drainReports(int fd)
{
    int count = 0;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        count += static_cast<int>(n);
    return count;
}

void writeRecord(const std::string& dir, std::int16_t value)
{
    tk::HeadlessBackend backend;
    tk::Toolkit toolkit(backend, "Vorlux");
    backend.attach(toolkit);
    backend.setProgramDirectory(dir);
    vorlux::HighScoreFile(toolkit).write(value);
    ASSERT_TRUE(backend.transcript().empty()) << backend.transcript().front().text;
}

// A player who pulls the plug, or a system that kills the game, while the
// record is being written must find the old record or the new one next time,
// never a broken one, and no litter beside it once the game has written again.
TEST(RecordCrash, AWriterKilledAtAnyMomentLeavesTheOldRecordOrTheNew)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string dirPath = dir.path().toStdString();
    const QString record = dir.filePath("score.sys");
    {
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray::fromStdString(recordOf(valueAt(0)))), 4);
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> firstValue(0, kValueCount - 1);
    std::uniform_int_distribution<int> recordsBeforeTheKill(1, 10);
    std::uniform_int_distribution<int> pauseBeforeTheKill(0, 2000);  // microseconds

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int first = firstValue(random);
        const Writer writer = startWriter(dirPath, first);
        ASSERT_GT(writer.pid, 0);

        const int wanted = recordsBeforeTheKill(random);
        int written = readReports(writer.reports, wanted, std::chrono::seconds(30));
        std::this_thread::sleep_for(std::chrono::microseconds(pauseBeforeTheKill(random)));
        ::kill(writer.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer.pid, &status, 0), writer.pid);
        ASSERT_GE(written, wanted) << "the writer hung or stopped before the kill";
        written += drainReports(writer.reports);
        ::close(writer.reports);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        // The last record reported in place, or the one after it when the
        // kill came between putting it in place and reporting it.
        const std::string oldRecord = recordOf(valueAt(first + written - 1));
        const std::string newRecord = recordOf(valueAt(first + written));
        const std::string found = readAll(record);
        ASSERT_TRUE(found == oldRecord || found == newRecord)
            << "found '" << found << "', wanted '" << oldRecord << "' or '" << newRecord << "'";

        // What one killed write left may wait for the next write, no longer.
        QStringList others = entries(dir);
        others.removeAll("score.sys");
        ASSERT_LE(others.size(), 1) << others.join(", ").toStdString();
    }

    writeRecord(dirPath, 5);
    EXPECT_EQ(readAll(record), recordOf(5));
    EXPECT_EQ(entries(dir), QStringList{"score.sys"}) << "temporaries of killed writes were left behind";
}

}  // namespace
