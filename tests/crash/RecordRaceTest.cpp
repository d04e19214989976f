#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 25;
constexpr int kCopies = 5;
constexpr int kSlowed = 2;  // of the copies, held up inside their write
// Each fsync of a slowed copy, the one that puts the record on the disk
// before it takes its place, waits this long.
constexpr const char* kFsyncDelayMicroseconds = "250000";

std::string recordOf(std::int16_t value)
{
    return (value >= 0 ? " " : "") + std::to_string(value) + "\r\n";
}

std::vector<std::string> entriesOf(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Copy {
    pid_t pid = -1;
    int go = -1;      // one byte lets it end its game
    int errors = -1;  // what it told the player beyond score and credits
};

Copy startCopy(const std::string& dir, std::int16_t score, bool slowed)
{
    int go[2], errors[2];
    if (::pipe(go) != 0 || ::pipe(errors) != 0)
        return {};
    std::vector<std::string> args;
    if (slowed)
        args = {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync",
                std::string("-e") + "inject=fsync:delay_enter=" + kFsyncDelayMicroseconds};
    args.insert(args.end(), {VORLUX_GAME_ENDER, dir, std::to_string(score)});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(go[0], STDIN_FILENO);
        ::dup2(errors[1], STDERR_FILENO);
        for (const int fd : {go[0], go[1], errors[0], errors[1]})
            ::close(fd);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(go[0]);
    ::close(errors[1]);
    return {pid, go[1], errors[0]};
}

// What the copy wrote to standard error, until it closed it; a deadline
// stops a copy that hangs.
std::string collect(int fd, std::chrono::steady_clock::time_point deadline)
{
    std::string text;
    char buffer[1024];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return text + "<still running at the deadline>";
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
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
        for (const std::string& name : entriesOf(dir))
            ::unlink((dir + "/" + name).c_str());
        // Every other round starts with no record at all: the first copy
        // then makes the file, under the name the game gives it.
        std::optional<std::int16_t> record;
        if (round % 2 == 1) {
            record = static_cast<std::int16_t>(anyScore(random));
            std::ofstream(dir + "/score.sys", std::ios::binary) << recordOf(*record);
        }

        std::vector<std::int16_t> scores;
        std::vector<Copy> copies;
        for (int i = 0; i < kCopies; ++i) {
            scores.push_back(static_cast<std::int16_t>(anyScore(random)));
            copies.push_back(startCopy(dir, scores.back(), i < kSlowed));
            ASSERT_GT(copies.back().pid, 0);
        }
        for (const Copy& copy : copies) {
            ASSERT_EQ(::write(copy.go, "g", 1), 1);
            ::close(copy.go);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const std::string errors = collect(copies[i].errors, deadline);
            ::close(copies[i].errors);
            if (!errors.empty())
                ::kill(copies[i].pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(copies[i].pid, &status, 0), copies[i].pid);
            EXPECT_TRUE(errors.empty()) << "copy " << i << " with " << scores[i] << " told the player:\n" << errors;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy " << i << " status " << status;
        }

        const std::int16_t best = *std::max_element(scores.begin(), scores.end());
        if (record && *record >= best) {
            EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"score.sys"});
            EXPECT_EQ(bytesOf(dir + "/score.sys"), recordOf(*record)) << "a record that stood was changed";
        } else {
            const std::string name = record ? "score.sys" : "Score.sys";
            EXPECT_EQ(entriesOf(dir), std::vector<std::string>{name}) << "only the record, no temporary";
            EXPECT_EQ(bytesOf(dir + "/" + name), recordOf(best)) << "the highest score did not remain";
        }
        if (HasFailure())
            break;
    }
}
