#include "RealGameTest.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/GameEndBoxes.h"
#include "support/RecordLine.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What an entry of the program directory should be afterwards, when not
// exact bytes.
const std::string kFolder = "<folder>";
const std::string kOwnSound = "<own sound>";

struct HostileCase {
    const char* name;
    // The program directory's own name, when it is not left to the temporary folder.
    QByteArray folder;
    std::function<void(const fs::path& dir)> lay;
    // From High Score to the last box before the program ends; "{dir}" in a
    // text stands for the program directory.
    std::vector<BoxText> boxes;
    // Every entry the program directory holds afterwards besides the executable.
    std::vector<std::pair<std::string, std::string>> after;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

BoxText highScoreBox(const std::string& shown)
{
    return {"Vorlux", "The highest score is: " + shown};
}

// A game closed at once scores 0.
std::vector<BoxText> withGameEnd(std::vector<BoxText> boxes)
{
    for (const BoxText& box : gameEndBoxes(0))
        boxes.push_back(box);
    return boxes;
}

std::function<void(const fs::path&)> file(const std::string& name, const std::string& bytes)
{
    return [=](const fs::path& dir) { writeBytes(dir / name, bytes); };
}

// The real sound's header, which claims all of its samples, over only the
// first few of them.
std::string truncatedSound()
{
    return readBytes(VORLUX_SOUND).value_or(std::string()).substr(0, 44 + 8000);
}

std::string noiseBytes()
{
    std::mt19937 random(7);
    std::string bytes(16384, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xff);
    return bytes;
}

const QByteArray kOddFolder = QStringLiteral(u"Mein Spiel ÄÖü ж").toUtf8();
const BoxText kUnreadable{
    "Vorlux", "The high-score file {dir}/score.sys could not be read: it is a folder, not a file."};
const std::string kBinaryBytes("\x00\x01\x02\xff\r\n\x7f\x00 ELF\x00", 13);
const std::string kHugeValue = "99999999999999999999999999\r\n";

std::vector<HostileCase> hostileCases()
{
    return {
        // Told on High Score and again at the game end, which writes nothing.
        {"ScoreSysIsAFolder", {}, [](const fs::path& dir) { fs::create_directory(dir / "score.sys"); },
         [] {
             std::vector<BoxText> boxes = withGameEnd({kUnreadable});
             boxes.push_back(kUnreadable);
             return boxes;
         }(),
         {{"BPULSE.WAV", kOwnSound}, {"score.sys", kFolder}}},
        // Shown as text, and text is never beaten. D-Bus strings cannot carry
        // a NUL, so only what comes before the first one reaches the bus.
        {"ScoreSysBinaryWithNuls", {}, file("score.sys", kBinaryBytes), withGameEnd({highScoreBox("\x7f")}),
         {{"BPULSE.WAV", kOwnSound}, {"score.sys", kBinaryBytes}}},
        {"ValueTooLargeForAnyInteger", {}, file("score.sys", kHugeValue), withGameEnd({highScoreBox("1e+26")}),
         {{"BPULSE.WAV", kOwnSound}, {"score.sys", kHugeValue}}},
        // A sound that cannot be played costs the player no message.
        {"SoundEmpty", {}, file("BPULSE.WAV", {}), withGameEnd({highScoreBox({})}), {{"BPULSE.WAV", {}}}},
        {"SoundTruncated", {}, file("BPULSE.WAV", truncatedSound()), withGameEnd({highScoreBox({})}),
         {{"BPULSE.WAV", truncatedSound()}}},
        {"SoundNotAWave", {}, file("BPULSE.WAV", noiseBytes()), withGameEnd({highScoreBox({})}),
         {{"BPULSE.WAV", noiseBytes()}}},
        // 0 beats a record below it, so the game end writes there.
        {"ProgramDirectoryWithBlanksAndLettersBeyondAscii", kOddFolder, file("score.sys", recordLine(-5)),
         withGameEnd({highScoreBox("-5")}), {{"BPULSE.WAV", kOwnSound}, {"score.sys", recordLine(0)}}},
    };
}

class HostileFilesRealTest : public RealGameTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    HostileFilesRealTest() : RealGameTest(GetParam().folder) {}
};

}  // namespace

// The worst of the files beside the executable, through the real windows:
// High Score, a moment of play and the play window closed must end with the
// program's own exit after exactly these boxes, with the files left so.
TEST_P(HostileFilesRealTest, HighScoreAndAGameEndComeThrough)
{
    const HostileCase& c = GetParam();
    if (!c.folder.isEmpty()) {
        ASSERT_EQ(game.dir().filename().string(), c.folder.toStdString()) << "the program directory could not be named";
    }
    const std::optional<std::string> ownSound = readBytes(game.path("BPULSE.WAV"));
    ASSERT_TRUE(ownSound && !ownSound->empty());
    c.lay(game.dir());

    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    ASSERT_FALSE(c.boxes.empty());
    const std::string programDir = fs::canonical(game.dir()).string();
    const auto expectNext = [&](std::size_t i) {
        SCOPED_TRACE(i);
        BoxText expected = c.boxes[i];
        if (const std::size_t at = expected.text.find("{dir}"); at != std::string::npos)
            expected.text.replace(at, 5, programDir);
        const OpenBox box = expectBox(expected);
        if (box.node.path.isEmpty())
            return false;
        dismissWithEnter(box);
        return true;
    };

    clickMenuButton(kScoreButton);
    ASSERT_TRUE(expectNext(0));
    clickMenuButton(kPlayButton);
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
    QTest::qWait(1500);
    ASSERT_TRUE(game.running()) << "the program ended during play";
    EXPECT_TRUE(desktop.viewable(playWindow));
    ASSERT_TRUE(desktop.requestClose(playWindow));
    for (std::size_t i = 1; i < c.boxes.size(); ++i) {
        ASSERT_TRUE(game.running()) << "the program ended before box " << i;
        ASSERT_TRUE(expectNext(i));
    }
    ASSERT_NO_FATAL_FAILURE(expectCleanExit());

    std::vector<std::string> expectedEntries{"vorlux"};
    for (const auto& [name, bytes] : c.after) {
        SCOPED_TRACE(name);
        expectedEntries.push_back(name);
        if (bytes == kFolder)
            EXPECT_TRUE(fs::is_directory(game.path(name)));
        else
            EXPECT_EQ(readBytes(game.path(name)), bytes == kOwnSound ? ownSound : bytes);
    }
    std::sort(expectedEntries.begin(), expectedEntries.end());
    EXPECT_EQ(folderEntries(game.dir()), expectedEntries) << "nothing else is left in the program directory";
}

INSTANTIATE_TEST_SUITE_P(RealHostileFiles, HostileFilesRealTest, ::testing::ValuesIn(hostileCases()), CaseName());
