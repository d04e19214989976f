#include "support/HeadlessGame.h"

#include "play/HighScoreFile.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const std::string kMissing = "<missing>";

// What the title menu's High Score button shows for each file: the last value
// in the file, as it was read.
TEST(HighScore, ShowsTheLastValueInTheFile)
{
    struct Case {
        const char* name;
        std::string file;  // kMissing: no file at all
        std::string shown;
    } cases[] = {
        {"no file", kMissing, ""},
        {"empty file", "", ""},
        {"as the game writes it", " 12\r\n", "12"},
        {"two lines: the last, not the largest", "9\r\n3\r\n", "3"},
        {"two values on a line", "4,8\r\n", "8"},
        {"a record of 0", " 0\r\n", "0"},
        {"a negative record", "-5\r\n", "-5"},
        {"line ends of LF alone", "7\n11\n", "11"},
        {"a space after the digits", " 21 \r\n", "21"},
        {"no final line end", " 30", "30"},
        {"not a number", "abc\r\n", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame g;
        if (c.file != kMissing)
            g.writeFile("score.sys", c.file);
        g.start();
        g.backend.click(g.menu.CmdScore);
        EXPECT_EQ(g.boxes(), std::vector<std::string>{"Vorlux|The highest score is: " + c.shown});
        EXPECT_EQ(g.readFile("score.sys"), c.file) << "reading must not change the file";
    }
}

// The writer names the file "Score.sys" and the readers "score.sys": on a
// file system that minds case they must still be one file.
TEST(HighScore, WriterAndReadersMeetWhateverTheCase)
{
    struct Case {
        const char* existing;  // the name the file already has, or nullptr
    } cases[] = {{nullptr}, {"score.sys"}, {"Score.sys"}, {"SCORE.SYS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing ? c.existing : "no file");
        HeadlessGame g;
        if (c.existing)
            g.writeFile(c.existing, " 2\r\n");
        g.play();
        g.game.state().Score = 5;
        g.game.Writedata();
        const std::optional<tk::Variant> record = vorlux::HighScoreFile(g.toolkit).read();
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(*record, tk::Variant(5));
        EXPECT_EQ(g.files().size(), 1u) << "one file, not one per spelling";
    }
}

// Writedata replaces the whole file with one line, even with a lower score.
TEST(HighScore, WritedataLeavesOneLineWithTheScore)
{
    struct Case {
        std::int16_t score;
        std::string bytes;
    } cases[] = {{12, " 12\r\n"}, {0, " 0\r\n"}, {32767, " 32767\r\n"}, {-3, "-3\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        HeadlessGame g;
        g.writeFile("score.sys", "900\r\n800,700\r\n");
        g.play();
        g.game.state().Score = c.score;
        g.game.Writedata();
        EXPECT_EQ(g.readFile("score.sys"), c.bytes);
        EXPECT_EQ(g.files(), std::vector<std::string>{"score.sys"}) << "no temporary file left behind";
    }
}

// A folder where the file should be cannot be read: the player is told which
// file and why, and no "highest score" is made up.
TEST(HighScore, UnreadableFileIsReportedAndNothingElseIsShown)
{
    HeadlessGame g;
    ASSERT_TRUE(QDir(QString::fromStdString(g.dir())).mkdir("score.sys"));
    g.start();
    g.backend.click(g.menu.CmdScore);
    ASSERT_EQ(g.backend.transcript().size(), 1u);
    const std::string text = g.backend.transcript()[0].text;
    EXPECT_NE(text.find(g.path("score.sys")), std::string::npos) << text;
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    EXPECT_NE(text.find("folder"), std::string::npos) << text;
}

}  // namespace
