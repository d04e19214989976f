#include "support/HeadlessGame.h"

#include "play/Credits.h"
#include "toolkit/SequentialFiles.h"
#include "toolkit/SoundFlags.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::string_literals;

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

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// count bytes of pattern over and over, then ending; a megabyte at a time,
// so that the test itself stays small in memory.
void writeRepeated(const std::string& path, const std::string& pattern, std::size_t count, const std::string& ending)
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

// The file's size and an FNV-1a digest of its bytes, read in pieces.
std::string fingerprint(const std::string& path)
{
    if (QFileInfo(QString::fromStdString(path)).isDir())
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

std::string bytesOf(const std::string& path)
{
    if (QFileInfo(QString::fromStdString(path)).isDir())
        return kFolder;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return kMissing;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> entriesOf(const std::string& dir)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(QString::fromStdString(dir))
                                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name))
        names.push_back(name.toStdString());
    return names;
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

std::string highScoreBox(const std::string& shown)
{
    return "Vorlux|The highest score is: " + shown;
}

std::vector<std::string> withGameEnd(std::vector<std::string> boxes, int score)
{
    boxes.push_back("Vorlux|Your score was: " + std::to_string(score));
    boxes.push_back("Bye!|" + vorlux::creditMessage());
    return boxes;
}

// Told on High Score, and again at the game end, which then writes nothing.
std::vector<std::string> unreadableRecord(int score)
{
    const std::string unreadable =
        "Vorlux|The high-score file {dir}/score.sys could not be read: it is a folder, not a file.";
    std::vector<std::string> boxes = withGameEnd({unreadable}, score);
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
    std::function<void(const std::string& dir)> lay;
    std::int16_t score;
    std::vector<std::string> transcript;  // "title|text", "{dir}" for the program directory
    std::vector<std::pair<std::string, std::string>> after;  // every entry the directory holds afterwards
    std::string programDirectory = {};  // a folder within the fresh one, when not empty
};

std::function<void(const std::string&)> file(const std::string& name, const std::string& bytes)
{
    return [=](const std::string& dir) { writeBytes(dir + "/" + name, bytes); };
}

const std::string kOddFolder = "Mein Spiel \xc3\x84\xc3\x96\xc3\xbc \xd0\xb6";  // "Mein Spiel ÄÖü ж"
const std::string kTruncatedWave = "RIFF\x24\x08\x00\x00WAVEfmt \x10\x00"s;
const std::string kBinaryBytes = "\x00\x01\x02\xff\r\n\x7f\x00 ELF\x00"s;

std::vector<HostileFile> hostileFiles()
{
    return {
        {"score.sys and BPULSE.WAV missing", [](const std::string&) {}, 8, withGameEnd({highScoreBox("")}, 8),
         {{"score.sys", " 8\r\n"}}},
        {"score.sys empty", file("score.sys", ""), 8, withGameEnd({highScoreBox("")}, 8), {{"score.sys", " 8\r\n"}}},
        {"only blanks", file("score.sys", "  \t \t  "), 8, withGameEnd({highScoreBox("")}, 8),
         {{"score.sys", " 8\r\n"}}},
        {"only commas", file("score.sys", ",,,,"), 8, withGameEnd({highScoreBox("")}, 8), {{"score.sys", " 8\r\n"}}},
        {"a carriage return alone", file("score.sys", "\r"), 8, withGameEnd({highScoreBox("")}, 8),
         {{"score.sys", " 8\r\n"}}},
        {"no line end after the last value", file("score.sys", "9\r\n 30"), 31, withGameEnd({highScoreBox("30")}, 31),
         {{"score.sys", " 31\r\n"}}},
        // Shown byte for byte and never beaten, like any text.
        {"binary bytes with NULs", file("score.sys", kBinaryBytes), 8,
         withGameEnd({highScoreBox("\x7f\x00 ELF\x00"s)}, 8), {{"score.sys", kBinaryBytes}}},
        // One value of 100 MB: cut to its first kMaxValueLength bytes, and text
        // for being cut, so it is never beaten either.
        {"100 MB of digits without a separator",
         [](const std::string& dir) { writeRepeated(dir + "/score.sys", "1234567890", kHundredMegabytes, ""); }, 8,
         withGameEnd({highScoreBox(digits(tk::SequentialFiles::kMaxValueLength))}, 8),
         {{"score.sys", kUnchanged}}},
        {"100 MB of short lines",
         [](const std::string& dir) { writeRepeated(dir + "/score.sys", " 7\r\n", kHundredMegabytes, " 41\r\n"); },
         42, withGameEnd({highScoreBox("41")}, 42), {{"score.sys", " 42\r\n"}}},
        {"a value too large for any integer", file("score.sys", "99999999999999999999999999\r\n"), 8,
         withGameEnd({highScoreBox("1e+26")}, 8), {{"score.sys", "99999999999999999999999999\r\n"}}},
        {"a record below the 16-bit range", file("score.sys", "-40000\r\n"), 0,
         withGameEnd({highScoreBox("-40000")}, 0), {{"score.sys", " 0\r\n"}}},
        {"a folder named score.sys",
         [](const std::string& dir) { QDir(QString::fromStdString(dir)).mkdir("score.sys"); }, 8,
         unreadableRecord(8), {{"score.sys", kFolder}}},
        {"a program directory with blanks and letters beyond ASCII", file("score.sys", " 3\r\n"), 8,
         withGameEnd({highScoreBox("3")}, 8), {{"score.sys", " 8\r\n"}}, kOddFolder},
        {"a folder named score.sys in that directory",
         [](const std::string& dir) { QDir(QString::fromStdString(dir)).mkdir("score.sys"); }, 8,
         unreadableRecord(8), {{"score.sys", kFolder}},
         kOddFolder},
        // A sound that cannot be played costs the player no message, and the game plays on.
        {"BPULSE.WAV empty", file("BPULSE.WAV", ""), 8, withGameEnd({highScoreBox("")}, 8),
         {{"BPULSE.WAV", ""}, {"score.sys", " 8\r\n"}}},
        {"BPULSE.WAV truncated", file("BPULSE.WAV", kTruncatedWave), 8, withGameEnd({highScoreBox("")}, 8),
         {{"BPULSE.WAV", kTruncatedWave}, {"score.sys", " 8\r\n"}}},
        {"BPULSE.WAV not a WAV", file("BPULSE.WAV", "not a sound at all\r\n"), 8, withGameEnd({highScoreBox("")}, 8),
         {{"BPULSE.WAV", "not a sound at all\r\n"}, {"score.sys", " 8\r\n"}}},
    };
}

}  // namespace

// Whatever lies beside the executable, High Score and a whole game with its
// end must come through: no crash, no hang, memory bounded by the value
// length and not the file's, the player told exactly this, and the files left
// exactly so. High Score runs first in the same program, so a read that kept
// the file number would break the game end's read.
TEST(HostileFiles, HighScoreAndAGameEndComeThroughWhateverLiesBesideTheProgram)
{
    for (const HostileFile& c : hostileFiles()) {
        SCOPED_TRACE(c.name);
        HeadlessGame g;
        std::string dir = g.dir();
        if (!c.programDirectory.empty()) {
            ASSERT_TRUE(QDir(QString::fromStdString(dir)).mkdir(QString::fromStdString(c.programDirectory)));
            dir += "/" + c.programDirectory;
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

        std::vector<std::string> transcript;
        for (const std::string& box : c.transcript)
            transcript.push_back(expand(box, dir));
        EXPECT_EQ(g.boxes(), transcript);
        EXPECT_EQ(g.backend.soundCalls(),
                  (std::vector<tk::HeadlessBackend::SoundCall>{{dir + "/BPULSE.WAV", tk::SND_ASYNC | tk::SND_LOOP},
                                                               {"", tk::SND_NODEFAULT}}));
        EXPECT_EQ(g.backend.reseeds(), 2) << "the demon jumps on, whatever the files";
        EXPECT_FALSE(g.game.loaded());
        EXPECT_TRUE(g.toolkit.ended());

        std::vector<std::string> expectedEntries;
        for (const auto& [name, bytes] : c.after) {
            SCOPED_TRACE(name);
            const std::string path = tk::SequentialFiles::resolve(dir + "/" + name);
            if (bytes == kUnchanged)
                EXPECT_EQ(fingerprint(path), fingerprints.at(name));
            else
                EXPECT_EQ(bytesOf(path), bytes);
            if (bytes != kMissing)
                expectedEntries.push_back(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
        }
        EXPECT_EQ(entriesOf(dir), expectedEntries) << "nothing else is left in the program directory";
    }
}
