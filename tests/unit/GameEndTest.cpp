#include "support/CaseName.h"
#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"
#include "support/RecordLine.h"

#include "toolkit/SoundFlags.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

const std::string kMissing = "<missing>";

std::vector<std::string> endBoxes(int score)
{
    return joined(gameEndBoxes(score));
}

struct RecordAndScore {
    const char* name;
    std::string before;  // kMissing: no file at all
    std::int16_t score;
    std::string after;
    friend void PrintTo(const RecordAndScore& c, std::ostream* os) { *os << c.name; }
};

class GameEndRecordTest : public ::testing::TestWithParam<RecordAndScore> {};

// The record is written only when the score beats it; an empty file counts as 0.
TEST_P(GameEndRecordTest, WritesTheScoreOnlyWhenItBeatsTheRecord)
{
    const RecordAndScore& c = GetParam();
    HeadlessGame g;
    if (c.before != kMissing)
        g.writeFile("score.sys", c.before);
    g.play();
    g.game.state().Score = c.score;
    g.backend.close(g.game);
    EXPECT_EQ(g.readFile("score.sys"), c.after);
    EXPECT_EQ(g.boxes(), endBoxes(c.score));
}

INSTANTIATE_TEST_SUITE_P(
    GameEnd, GameEndRecordTest,
    ::testing::Values(RecordAndScore{"Equal", recordLine(5), 5, recordLine(5)},
                      RecordAndScore{"Lower", recordLine(9), 4, recordLine(9)},
                      RecordAndScore{"Higher", recordLine(3), 8, recordLine(8)},
                      RecordAndScore{"SeveralValuesTheLastOneCounts", "50\r\n2\r\n", 3, recordLine(3)},
                      RecordAndScore{"EmptyFileAndZero", "", 0, ""},
                      RecordAndScore{"EmptyFileAndFive", "", 5, recordLine(5)},
                      RecordAndScore{"NoFileAndZero", kMissing, 0, kMissing},
                      RecordAndScore{"NoFileAndFive", kMissing, 5, recordLine(5)},
                      RecordAndScore{"ANegativeRecord", recordLine(-4), 0, recordLine(0)},
                      // Text is never beaten, so a file the player wrote by hand is never lost.
                      RecordAndScore{"NotANumber", "abc\r\n", 30, "abc\r\n"}),
    CaseName());

// Closing the play window: the sound stops before the first box, then the
// score, then the credits, and the program ends with no window left.
TEST(GameEnd, ClosingThePlayWindowReportsAndEndsTheProgram)
{
    HeadlessGame g;
    g.play();
    g.game.state().Score = 120;
    std::vector<std::string> playingWhileBoxOpen;
    g.backend.whileBoxOpen([&](const tk::HeadlessBackend::Box&) { playingWhileBoxOpen.push_back(g.backend.playing()); });

    g.backend.close(g.game);

    EXPECT_EQ(g.boxes(), endBoxes(120));
    EXPECT_EQ(playingWhileBoxOpen, (std::vector<std::string>{"", ""})) << "the sound must be silent first";
    EXPECT_EQ(g.backend.soundCalls().back(), (tk::HeadlessBackend::SoundCall{"", tk::SND_NODEFAULT}));
    EXPECT_FALSE(g.game.loaded());
    EXPECT_FALSE(g.pictures.loaded());
    EXPECT_TRUE(g.toolkit.ended());
}

// QuitGame itself leaves the play window, its timers and its state alone.
TEST(GameEnd, QuitGameLeavesThePlayWindowAndItsTimers)
{
    HeadlessGame g;
    g.play();
    g.game.state().Score = 3;
    g.toolkit.start([&] { g.game.QuitGame(); });
    EXPECT_EQ(g.boxes(), endBoxes(3));
    EXPECT_TRUE(g.game.loaded());
    EXPECT_TRUE(g.game.Timer.enabled());
    EXPECT_TRUE(g.game.Target.enabled());
    EXPECT_EQ(g.game.state().Score, 3);
    EXPECT_FALSE(g.pictures.loaded());
    EXPECT_FALSE(g.menu.loaded());
    EXPECT_FALSE(g.toolkit.ended());
}

// A record that cannot be read is not written over; the player learns why.
TEST(GameEnd, UnreadableRecordIsReportedAndLeftAlone)
{
    HeadlessGame g;
    ASSERT_TRUE(std::filesystem::create_directory(g.path("score.sys")));
    g.play();
    g.game.state().Score = 9;
    g.backend.close(g.game);
    ASSERT_EQ(g.backend.transcript().size(), 3u);
    EXPECT_NE(g.backend.transcript()[2].text.find("could not be read"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(g.path("score.sys")));
    EXPECT_TRUE(g.toolkit.ended());
}

// A program directory that cannot take the file: the player is told, and the
// game end goes on to its end.
TEST(GameEnd, UnwritableRecordIsReportedAndTheGameGoesOn)
{
    HeadlessGame g;
    g.writeFile("blocked", "a file where a folder should be");
    g.backend.setProgramDirectory(g.path("blocked"));
    g.play();
    g.game.state().Score = 9;
    g.backend.close(g.game);
    ASSERT_EQ(g.backend.transcript().size(), 3u);
    const std::string text = g.backend.transcript()[2].text;
    EXPECT_NE(text.find(g.path("blocked") + "/Score.sys"), std::string::npos) << text;
    EXPECT_NE(text.find("could not be written"), std::string::npos) << text;
    EXPECT_EQ(g.readFile("blocked"), "a file where a folder should be");
    EXPECT_FALSE(g.pictures.loaded());
    EXPECT_TRUE(g.toolkit.ended());
}

}  // namespace
