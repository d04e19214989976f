#include "support/CaseName.h"
#include "support/Files.h"
#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"
#include "support/RecordBoxes.h"
#include "support/RecordLine.h"

#include "toolkit/SequentialFiles.h"
#include "toolkit/SoundFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// What a file should be after the run, besides its exact bytes.
const std::string kMissing = "<missing>";
const std::string kFolder = "<folder>";
const std::string kUnchanged = "<unchanged>";

constexpr std::size_t kHundredMegabytes = 100u << 20;
// Far below the size of the large files: a reader that holds a whole file
// cannot stay under it.
constexpr long kMemoryGrowthLimitKb = 64 << 10;

std::string digits(std::size_t count)
{
    std::string text(count, '0');
    for (std::size_t i = 0; i < count; ++i)
        text[i] = "1234567890"[i % 10];
    return text;
}

// count bytes of pattern over and over, then ending; a megabyte at a time,
// so that the test itself stays small in memory.
void writeRepeated(const fs::path& path, const std::string& pattern, std::size_t count, const std::string& ending)
{
    std::string block;
    while (block.size() < (1u << 20))
        block += pattern;
    block.resize((1u << 20) / pattern.size() * pattern.size());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::size_t left = count;
    while (left > 0) {
        const std::size_t n = std::min(left, block.size());
        out.write(block.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
    out << ending;
}

// The file's size and an FNV-1a digest of its bytes, read a block at a time
// rather than whole, as 100 MB would be.
std::string fingerprint(const fs::path& path)
{
    if (fs::is_directory(path))
        return kFolder;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return kMissing;
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t size = 0;
    std::vector<char> buffer(1 << 16);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)])) * 1099511628211ull;
        size += static_cast<std::uint64_t>(in.gcount());
    }
    return std::to_string(size) + ":" + std::to_string(hash);
}

// The bytes, or what stands there instead of a file.
std::string contentOf(const fs::path& path)
{
    return fs::is_directory(path) ? kFolder : readBytes(path).value_or(kMissing);
}

// Peak resident memory from here on: the kernel's high-water mark is set
// back to what the process holds now.
bool resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

long memoryKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

// A read that never ends stops the run with the case's name instead of
// hanging it.
class Deadline {
public:
    Deadline(std::chrono::seconds limit, std::string what)
        : watcher_([this, limit, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_changed_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "still running after %lld s: %s\n", static_cast<long long>(limit.count()),
                               what.c_str());
                  std::abort();
              }
          })
    {
    }
    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        done_changed_.notify_all();
        watcher_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    std::thread watcher_;
};

// High Score's box, then those of the game end.
std::vector<BoxText> withGameEnd(std::vector<BoxText> boxes, int score)
{
    for (const BoxText& box : gameEndBoxes(score))
        boxes.push_back(box);
    return boxes;
}

// Told on High Score, and again at the game end, which then writes nothing.
std::vector<BoxText> unreadableRecord(int score)
{
    const BoxText unreadable = unreadableRecordBox("{dir}/score.sys", "it is a folder, not a file");
    std::vector<BoxText> boxes = withGameEnd({unreadable}, score);
    boxes.push_back(unreadable);
    return boxes;
}

std::string expand(std::string text, const std::string& dir)
{
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
        text.replace(at, 5, dir);
    return text;
}

struct HostileFile {
    const char* name;
    std::function<void(const fs::path& dir)> lay;
    std::int16_t score;
    std::vector<BoxText> boxes;  // "{dir}" for the program directory
    std::vector<std::pair<std::string, std::string>> after;  // every entry the directory holds afterwards
    std::string programDirectory = {};  // a folder within the fresh one, when not empty
    friend void PrintTo(const HostileFile& c, std::ostream* os) { *os << c.name; }
};

std::function<void(const fs::path&)> file(const std::string& name, const std::string& bytes)
{
    return [=](const fs::path& dir) { writeBytes(dir / name, bytes); };
}

void folderNamedScoreSys(const fs::path& dir)
{
    fs::create_directory(dir / "score.sys");
}

const std::string kOddFolder = "Mein Spiel \xc3\x84\xc3\x96\xc3\xbc \xd0\xb6";  // "Mein Spiel ÄÖü ж"
const std::string kTruncatedWave = "RIFF\x24\x08\x00\x00WAVEfmt \x10\x00"s;
const std::string kBinaryBytes = "\x00\x01\x02\xff\r\n\x7f\x00 ELF\x00"s;

std::vector<HostileFile> hostileFiles()
{
    return {
        {"NoScoreSysNorBpulseWav", [](const fs::path&) {}, 8, withGameEnd({highScoreBox("")}, 8),
         {{"score.sys", recordLine(8)}}},
        {"ScoreSysEmpty", file("score.sys", ""), 8, withGameEnd({highScoreBox("")}, 8),
         {{"score.sys", recordLine(8)}}},
        {"OnlyBlanks", file("score.sys", "  \t \t  "), 8, withGameEnd({highScoreBox("")}, 8),
         {{"score.sys", recordLine(8)}}},
        {"OnlyCommas", file("score.sys", ",,,,"), 8, withGameEnd({highScoreBox("")}, 8),
         {{"score.sys", recordLine(8)}}},
        {"ACarriageReturnAlone", file("score.sys", "\r"), 8, withGameEnd({highScoreBox("")}, 8),
         {{"score.sys", recordLine(8)}}},
        {"NoLineEndAfterTheLastValue", file("score.sys", "9\r\n 30"), 31, withGameEnd({highScoreBox("30")}, 31),
         {{"score.sys", recordLine(31)}}},
        // Shown byte for byte and never beaten, like any text.
        {"BinaryBytesWithNuls", file("score.sys", kBinaryBytes), 8,
         withGameEnd({highScoreBox("\x7f\x00 ELF\x00"s)}, 8), {{"score.sys", kBinaryBytes}}},
        // One value of 100 MB: cut to its first kMaxValueLength bytes, and text
        // for being cut, so it is never beaten either.
        {"HundredMegabytesOfDigitsWithoutASeparator",
         [](const fs::path& dir) { writeRepeated(dir / "score.sys", "1234567890", kHundredMegabytes, ""); }, 8,
         withGameEnd({highScoreBox(digits(tk::SequentialFiles::kMaxValueLength))}, 8),
         {{"score.sys", kUnchanged}}},
        {"HundredMegabytesOfShortLines",
         [](const fs::path& dir) {
             writeRepeated(dir / "score.sys", recordLine(7), kHundredMegabytes, recordLine(41));
         },
         42, withGameEnd({highScoreBox("41")}, 42), {{"score.sys", recordLine(42)}}},
        {"AValueTooLargeForAnyInteger", file("score.sys", "99999999999999999999999999\r\n"), 8,
         withGameEnd({highScoreBox("1e+26")}, 8), {{"score.sys", "99999999999999999999999999\r\n"}}},
        {"ARecordBelowTheSixteenBitRange", file("score.sys", "-40000\r\n"), 0,
         withGameEnd({highScoreBox("-40000")}, 0), {{"score.sys", recordLine(0)}}},
        {"AFolderNamedScoreSys", folderNamedScoreSys, 8, unreadableRecord(8), {{"score.sys", kFolder}}},
        {"AProgramDirectoryWithBlanksAndLettersBeyondAscii", file("score.sys", recordLine(3)), 8,
         withGameEnd({highScoreBox("3")}, 8), {{"score.sys", recordLine(8)}}, kOddFolder},
        {"AFolderNamedScoreSysInThatDirectory", folderNamedScoreSys, 8, unreadableRecord(8),
         {{"score.sys", kFolder}}, kOddFolder},
        // A sound that cannot be played costs the player no message, and the game plays on.
        {"BpulseWavEmpty", file("BPULSE.WAV", ""), 8, withGameEnd({highScoreBox("")}, 8),
         {{"BPULSE.WAV", ""}, {"score.sys", recordLine(8)}}},
        {"BpulseWavTruncated", file("BPULSE.WAV", kTruncatedWave), 8, withGameEnd({highScoreBox("")}, 8),
         {{"BPULSE.WAV", kTruncatedWave}, {"score.sys", recordLine(8)}}},
        {"BpulseWavNotAWave", file("BPULSE.WAV", "not a sound at all\r\n"), 8, withGameEnd({highScoreBox("")}, 8),
         {{"BPULSE.WAV", "not a sound at all\r\n"}, {"score.sys", recordLine(8)}}},
    };
}

class HostileFilesTest : public ::testing::TestWithParam<HostileFile> {};

}  // namespace

// Whatever lies beside the executable, High Score and a whole game with its
// end must come through: no crash, no hang, memory bounded by the value
// length and not the file's, the player told exactly this, and the files left
// exactly so. High Score runs first in the same program, so a read that kept
// the file number would break the game end's read.
TEST_P(HostileFilesTest, HighScoreAndAGameEndComeThroughWhateverLiesBesideTheProgram)
{
    const HostileFile& c = GetParam();
    HeadlessGame g;
    std::string dir = g.dir();
    if (!c.programDirectory.empty()) {
        dir += "/" + c.programDirectory;
        ASSERT_TRUE(fs::create_directory(dir));
    }
    g.backend.setProgramDirectory(dir);
    c.lay(dir);
    std::map<std::string, std::string> fingerprints;
    for (const auto& [name, bytes] : c.after)
        if (bytes == kUnchanged)
            fingerprints[name] = fingerprint(dir + "/" + name);

    ASSERT_TRUE(resetPeakMemory());
    const long residentBefore = memoryKb("VmRSS");
    {
        Deadline deadline(std::chrono::seconds(300), c.name);
        g.start();
        g.backend.click(g.menu.CmdScore);
        g.backend.click(g.menu.CmdPlay);
        g.backend.advanceBy(2500);
        g.game.state().Score = c.score;
        g.backend.close(g.game);
    }
    const long peak = memoryKb("VmHWM");
    ASSERT_GT(residentBefore, 0);
    EXPECT_LT(peak - residentBefore, kMemoryGrowthLimitKb) << "peak " << peak << " kB";

    std::vector<BoxText> boxes = c.boxes;
    for (BoxText& box : boxes)
        box.text = expand(box.text, dir);
    EXPECT_EQ(g.boxes(), joined(boxes));
    EXPECT_EQ(g.backend.soundCalls(),
              (std::vector<tk::HeadlessBackend::SoundCall>{{dir + "/BPULSE.WAV", tk::SND_ASYNC | tk::SND_LOOP},
                                                           {"", tk::SND_NODEFAULT}}));
    EXPECT_EQ(g.backend.reseeds(), 2) << "the demon jumps on, whatever the files";
    EXPECT_FALSE(g.game.loaded());
    EXPECT_TRUE(g.toolkit.ended());

    std::vector<std::string> expectedEntries;
    for (const auto& [name, bytes] : c.after) {
        SCOPED_TRACE(name);
        const fs::path path = tk::SequentialFiles::resolve(dir + "/" + name);
        if (bytes == kUnchanged)
            EXPECT_EQ(fingerprint(path), fingerprints.at(name));
        else
            EXPECT_EQ(contentOf(path), bytes);
        if (bytes != kMissing)
            expectedEntries.push_back(path.filename().string());
    }
    std::sort(expectedEntries.begin(), expectedEntries.end());
    EXPECT_EQ(folderEntries(dir), expectedEntries) << "nothing else is left in the program directory";
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileFilesTest, ::testing::ValuesIn(hostileFiles()), CaseName());
