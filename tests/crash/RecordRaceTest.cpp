#include "support/Files.h"
#include "support/PipedProgram.h"
#include "support/RecordLine.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 25;
constexpr int kCopies = 5;
constexpr int kSlowed = 2;  // of the copies, held up inside their write
// Each fsync of a slowed copy, the one that puts the record on the disk
// before it takes its place, waits this long.
constexpr const char* kFsyncDelayMicroseconds = "250000";

// One copy of the game, ended by a byte on its input; what it says on its
// output or its errors is what it told the player beyond score and credits.
PipedProgram startCopy(const std::string& dir, std::int16_t score, bool slowed)
{
    std::vector<std::string> args;
    if (slowed)
        args = {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync",
                std::string("-e") + "inject=fsync:delay_enter=" + kFsyncDelayMicroseconds};
    args.insert(args.end(), {VORLUX_GAME_ENDER, dir, std::to_string(score)});
    return PipedProgram(std::move(args), PipedProgram::Errors::IntoOutput);
}

bool straceWorks()
{
    return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
}

}  // namespace

// Copies of the game installed in one folder share one record. When several
// end at the same moment, each reads the record, compares and writes: done
// side by side, a lower score could land after a higher one, and copies
// sharing a temporary could remove each other's and report a write that did
// land as failed. Whatever the order, the highest score must remain, nothing
// may be left beside the record, and no player may see an error.
TEST(RecordRace, CopiesEndingTogetherLeaveTheHighestScore)
{
    ASSERT_TRUE(straceWorks()) << "strace, which slows some copies inside their write, does not run here "
                                  "(scripts/setup.sh --tests installs it)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dir = folder.path().toStdString();
    // A copy that died early must fail the case, not end the test by its pipe.
    ::signal(SIGPIPE, SIG_IGN);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anyScore(1, 32767);

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const std::string& name : folderEntries(dir))
            ::unlink((dir + "/" + name).c_str());
        // Every other round starts with no record at all: the first copy
        // then makes the file, under the name the game gives it.
        std::optional<std::int16_t> record;
        if (round % 2 == 1) {
            record = static_cast<std::int16_t>(anyScore(random));
            ASSERT_TRUE(writeBytes(dir + "/score.sys", recordLine(*record)));
        }

        std::vector<std::int16_t> scores;
        std::vector<PipedProgram> copies;
        for (int i = 0; i < kCopies; ++i) {
            scores.push_back(static_cast<std::int16_t>(anyScore(random)));
            copies.push_back(startCopy(dir, scores.back(), i < kSlowed));
            ASSERT_TRUE(copies.back().started());
        }
        for (PipedProgram& copy : copies) {
            ASSERT_TRUE(copy.send("g"));
            copy.closeInput();
        }
        // A copy that hangs is stopped by the deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            std::string errors = copies[i].receive(std::numeric_limits<std::size_t>::max(), deadline);
            if (!copies[i].outputEnded())
                errors += "<still running at the deadline>";
            if (!errors.empty())
                copies[i].kill(SIGKILL);
            const std::optional<int> status = copies[i].wait();
            ASSERT_TRUE(status.has_value());
            EXPECT_TRUE(errors.empty()) << "copy " << i << " with " << scores[i] << " told the player:\n" << errors;
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "copy " << i << " status " << *status;
        }

        const std::int16_t best = *std::max_element(scores.begin(), scores.end());
        if (record && *record >= best) {
            EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"score.sys"});
            EXPECT_EQ(readBytes(dir + "/score.sys"), recordLine(*record)) << "a record that stood was changed";
        } else {
            const std::string name = record ? "score.sys" : "Score.sys";
            EXPECT_EQ(folderEntries(dir), std::vector<std::string>{name}) << "only the record, no temporary";
            EXPECT_EQ(readBytes(dir + "/" + name), recordLine(best)) << "the highest score did not remain";
        }
        if (HasFailure())
            break;
    }
}
