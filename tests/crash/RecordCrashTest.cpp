#include "support/Files.h"
#include "support/HeadlessGame.h"
#include "support/PipedProgram.h"
#include "support/RecordLine.h"

#include "play/HighScoreFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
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

std::int16_t valueAt(int index)
{
    return kValues[index % kValueCount];
}

// The writer program, writing the values from first on, one byte on its
// output for each record in place.
PipedProgram startWriter(const std::string& dir, int first)
{
    std::vector<std::string> args{VORLUX_RECORD_WRITER, dir};
    for (int i = 0; i < kValueCount; ++i)
        args.push_back(std::to_string(valueAt(first + i)));
    return PipedProgram(std::move(args));
}

void writeRecord(const std::string& dir, std::int16_t value)
{
    HeadlessGame g(dir);
    vorlux::HighScoreFile(g.toolkit).write(value);
    ASSERT_TRUE(g.backend.transcript().empty()) << g.backend.transcript().front().text;
}

// A player who pulls the plug, or a system that kills the game, while the
// record is being written must find the old record or the new one next time,
// never a broken one, and no litter beside it once the game has written again.
TEST(RecordCrash, AWriterKilledAtAnyMomentLeavesTheOldRecordOrTheNew)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dir = folder.path().toStdString();
    const std::string record = dir + "/score.sys";
    ASSERT_TRUE(writeBytes(record, recordLine(valueAt(0))));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> firstValue(0, kValueCount - 1);
    std::uniform_int_distribution<int> recordsBeforeTheKill(1, 10);
    std::uniform_int_distribution<int> pauseBeforeTheKill(0, 2000);  // microseconds

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int first = firstValue(random);
        PipedProgram writer = startWriter(dir, first);
        ASSERT_TRUE(writer.started());

        // A writer that hangs is stopped by the deadline.
        const int wanted = recordsBeforeTheKill(random);
        const auto deadline = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(30); };
        int written = static_cast<int>(writer.receive(static_cast<std::size_t>(wanted), deadline()).size());
        std::this_thread::sleep_for(std::chrono::microseconds(pauseBeforeTheKill(random)));
        writer.kill(SIGKILL);
        const std::optional<int> status = writer.wait();
        ASSERT_TRUE(status.has_value());
        ASSERT_GE(written, wanted) << "the writer hung or stopped before the kill";
        // The reports still in the pipe: it ends with the writer.
        written += static_cast<int>(writer.receive(std::numeric_limits<std::size_t>::max(), deadline()).size());
        ASSERT_TRUE(writer.outputEnded());
        ASSERT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
            << "the writer stopped by itself, status " << *status;

        // The last record reported in place, or the one after it when the
        // kill came between putting it in place and reporting it.
        const std::string oldRecord = recordLine(valueAt(first + written - 1));
        const std::string newRecord = recordLine(valueAt(first + written));
        const std::string found = readBytes(record).value_or("<missing>");
        ASSERT_TRUE(found == oldRecord || found == newRecord)
            << "found '" << found << "', wanted '" << oldRecord << "' or '" << newRecord << "'";

        // What one killed write left may wait for the next write, no longer.
        std::vector<std::string> others = folderEntries(dir);
        std::erase(others, "score.sys");
        ASSERT_LE(others.size(), 1u) << ::testing::PrintToString(others);
    }

    writeRecord(dir, 5);
    EXPECT_EQ(readBytes(record), recordLine(5));
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"score.sys"})
        << "temporaries of killed writes were left behind";
}

}  // namespace
