#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"

#include "toolkit/SoundFlags.h"

#include <gtest/gtest.h>

namespace {

// Main Menu: the game end's boxes first, then the title menu, and the program
// goes on though for a moment no window is loaded.
TEST(PlayMenus, MainMenuEndsTheGameAndReturnsToTheTitleMenu)
{
    HeadlessGame g;
    g.play();
    g.game.state().Score = 6;
    g.backend.click(g.game.mnumain);
    EXPECT_EQ(g.boxes(), joined(gameEndBoxes(6)));
    EXPECT_FALSE(g.game.loaded());
    EXPECT_TRUE(g.menu.visible());
    EXPECT_FALSE(g.toolkit.ended());
    // The record is on disk before the title menu is there to show it.
    g.backend.clearTranscript();
    g.backend.click(g.menu.CmdScore);
    EXPECT_EQ(g.boxes(), std::vector<std::string>{"Vorlux|The highest score is: 6"});
}

TEST(PlayMenus, HelpShowsTheHelpMessageAndChangesNothing)
{
    HeadlessGame g;
    g.play();
    g.game.state().Score = 2;
    g.backend.click(g.game.mnuhelp);
    EXPECT_EQ(g.boxes(), std::vector<std::string>{"Vorlux|Please refer to README.TXT for help."});
    EXPECT_EQ(g.game.state().Score, 2);
    EXPECT_EQ(g.game.ScoreBox.caption(), "0");
    EXPECT_TRUE(g.game.loaded());
}

// File, Quit ends the game like closing the window: its boxes once, then the end.
TEST(PlayMenus, QuitEndsTheGameOnce)
{
    HeadlessGame g;
    g.play();
    g.backend.click(g.game.mnuquit);
    EXPECT_EQ(g.boxes(), joined(gameEndBoxes(0)));
    EXPECT_TRUE(g.toolkit.ended());
}

// Disable silences the loop and Enable brings it back; the next game starts
// with sound whatever the last one chose.
TEST(PlayMenus, SoundItemsSwitchTheLoop)
{
    HeadlessGame g;
    g.writeFile("BPULSE.WAV", "RIFF");
    g.play();
    ASSERT_EQ(g.backend.playing(), g.path("BPULSE.WAV"));
    g.backend.click(g.game.mnunosound);
    EXPECT_EQ(g.game.state().SoundOn, 0);
    EXPECT_EQ(g.backend.playing(), "");
    g.backend.click(g.game.mnuplaysound);
    EXPECT_EQ(g.game.state().SoundOn, -1);
    EXPECT_EQ(g.backend.playing(), g.path("BPULSE.WAV"));
    const std::size_t calls = g.backend.soundCalls().size();
    g.backend.click(g.game.mnuplaysound);
    EXPECT_EQ(g.backend.soundCalls().size(), calls) << "a loop that plays is not started over";

    g.backend.click(g.game.mnunosound);
    g.backend.click(g.game.mnumain);
    g.backend.click(g.menu.CmdPlay);
    EXPECT_EQ(g.game.state().SoundOn, -1);
    EXPECT_EQ(g.backend.playing(), g.path("BPULSE.WAV"));
}

}  // namespace
