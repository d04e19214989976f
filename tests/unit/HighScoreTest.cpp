#include "support/CaseName.h"
#include "support/HeadlessGame.h"
#include "support/RecordBoxes.h"
#include "support/RecordLine.h"

#include "play/HighScoreFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

const std::string kMissing = "<missing>";

struct ShownRecord {
    const char* name;
    std::string file;  // kMissing: no file at all
    std::string shown;
    friend void PrintTo(const ShownRecord& c, std::ostream* os) { *os << c.name; }
};

class HighScoreShownTest : public ::testing::TestWithParam<ShownRecord> {};

// What the title menu's High Score button shows for each file: the last value
// in the file, as it was read.
TEST_P(HighScoreShownTest, ShowsTheLastValueInTheFile)
{
    const ShownRecord& c = GetParam();
    HeadlessGame g;
    if (c.file != kMissing)
        g.writeFile("score.sys", c.file);
    g.start();
    g.backend.click(g.menu.CmdScore);
    EXPECT_EQ(g.boxes(), joined({highScoreBox(c.shown)}));
    EXPECT_EQ(g.readFile("score.sys"), c.file) << "reading must not change the file";
}

INSTANTIATE_TEST_SUITE_P(HighScore, HighScoreShownTest,
                         ::testing::Values(ShownRecord{"NoFile", kMissing, ""},
                                           ShownRecord{"EmptyFile", "", ""},
                                           ShownRecord{"AsTheGameWritesIt", recordLine(12), "12"},
                                           ShownRecord{"TwoLinesTheLastNotTheLargest", "9\r\n3\r\n", "3"},
                                           ShownRecord{"TwoValuesOnALine", "4,8\r\n", "8"},
                                           ShownRecord{"ARecordOfZero", recordLine(0), "0"},
                                           ShownRecord{"ANegativeRecord", recordLine(-5), "-5"},
                                           ShownRecord{"LineEndsOfLineFeedAlone", "7\n11\n", "11"},
                                           ShownRecord{"ASpaceAfterTheDigits", " 21 \r\n", "21"},
                                           ShownRecord{"NoFinalLineEnd", " 30", "30"},
                                           ShownRecord{"NotANumber", "abc\r\n", "abc"}),
                         CaseName());

struct Spelling {
    const char* name;
    const char* existing;  // the name the file already has, or nullptr
    friend void PrintTo(const Spelling& c, std::ostream* os) { *os << c.name; }
};

class HighScoreSpellingTest : public ::testing::TestWithParam<Spelling> {};

// The writer names the file "Score.sys" and the readers "score.sys": on a
// file system that minds case they must still be one file.
TEST_P(HighScoreSpellingTest, WriterAndReadersMeetWhateverTheCase)
{
    const Spelling& c = GetParam();
    HeadlessGame g;
    if (c.existing)
        g.writeFile(c.existing, recordLine(2));
    g.play();
    g.game.state().Score = 5;
    g.game.Writedata();
    const std::optional<tk::Variant> record = vorlux::HighScoreFile(g.toolkit).read();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, tk::Variant(5));
    EXPECT_EQ(g.files().size(), 1u) << "one file, not one per spelling";
}

INSTANTIATE_TEST_SUITE_P(HighScore, HighScoreSpellingTest,
                         ::testing::Values(Spelling{"NoFile", nullptr}, Spelling{"LowerCase", "score.sys"},
                                           Spelling{"CapitalFirst", "Score.sys"},
                                           Spelling{"AllCapitals", "SCORE.SYS"}),
                         CaseName());

struct Written {
    const char* name;
    std::int16_t score;
    std::string bytes;
    friend void PrintTo(const Written& c, std::ostream* os) { *os << c.name; }
};

class HighScoreWritedataTest : public ::testing::TestWithParam<Written> {};

// Writedata replaces the whole file with one line, even with a lower score.
// The line itself is under test, so it is spelt out byte for byte.
TEST_P(HighScoreWritedataTest, WritedataLeavesOneLineWithTheScore)
{
    const Written& c = GetParam();
    HeadlessGame g;
    g.writeFile("score.sys", "900\r\n800,700\r\n");
    g.play();
    g.game.state().Score = c.score;
    g.game.Writedata();
    EXPECT_EQ(g.readFile("score.sys"), c.bytes);
    EXPECT_EQ(g.files(), std::vector<std::string>{"score.sys"}) << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(HighScore, HighScoreWritedataTest,
                         ::testing::Values(Written{"Twelve", 12, " 12\r\n"}, Written{"Zero", 0, " 0\r\n"},
                                           Written{"TheHighest", 32767, " 32767\r\n"},
                                           Written{"Negative", -3, "-3\r\n"}),
                         CaseName());

// A folder where the file should be cannot be read: the player is told which
// file and why, and no "highest score" is made up.
TEST(HighScore, UnreadableFileIsReportedAndNothingElseIsShown)
{
    HeadlessGame g;
    ASSERT_TRUE(std::filesystem::create_directory(g.path("score.sys")));
    g.start();
    g.backend.click(g.menu.CmdScore);
    ASSERT_EQ(g.backend.transcript().size(), 1u);
    const std::string text = g.backend.transcript()[0].text;
    EXPECT_NE(text.find(g.path("score.sys")), std::string::npos) << text;
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    EXPECT_NE(text.find("folder"), std::string::npos) << text;
}

}  // namespace
