#include "Desktop.h"
#include "support/ExpectedScreen.h"
#include "RealGameTest.h"

#include <gtest/gtest.h>

using StartUpTest = RealGameTest;

// The plainest proof that the program runs at all on a real X server.
TEST_F(StartUpTest, ProgramShowsAMappedWindowTitledVorlux)
{
    ASSERT_TRUE(game.start());
    const std::optional<QString> window = desktop::waitForWindow(QStringLiteral("^Vorlux$"), game.pid());
    ASSERT_TRUE(window) << game.errors().toStdString();
    EXPECT_EQ(desktop::title(*window).toStdString(), "Vorlux");
    EXPECT_TRUE(desktop::viewable(*window));
}

// The program must open on the title menu and nothing else: not the play
// window, and never the hidden sprite store.
TEST_F(StartUpTest, ProgramOpensOnTheTitleMenuAloneAtItsStoredPlace)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    EXPECT_EQ(desktop::visibleWindows(QStringLiteral(".*"), game.pid()), QStringList{menuWindow});
    EXPECT_EQ(desktop::geometry(menuWindow), kMenuClient);
    expectNoPictureHolderShown();

    // The starfield fills the client area from its top left corner: checked
    // below the buttons, where there is no text.
    const ExpectedScreen scene(kMenuClient.width(), kMenuClient.height(), 0xC0C0C0);
    EXPECT_EQ(scene.differences(desktop::screenshot(), kMenuClient.topLeft(), QRect(0, 320, 449, 129)), 0);
}

// The record is the last value in score.sys, read afresh at each press.
TEST_F(StartUpTest, HighScoreShowsTheRecordFromTheScoreFile)
{
    game.writeFile(QStringLiteral("score.sys"), " 12\r\n");
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    clickMenuButton(kScoreButton);
    const BoxText box = expectBox(QStringLiteral("Vorlux"), QStringLiteral("The highest score is: 12"));
    dismissWithEnter(box);
    EXPECT_TRUE(game.running());
    EXPECT_TRUE(desktop::viewable(menuWindow));
}

// Help names the help file and leaves the title menu as it was.
TEST_F(StartUpTest, HelpPointsToTheReadme)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    clickMenuButton(kHelpButton);
    const BoxText box = expectBox(QStringLiteral("Vorlux"), QStringLiteral("Please refer to README.TXT for help."));
    dismissWithEnter(box);
    EXPECT_TRUE(game.running());
}

// The buttons take the focus in the order Play, Help, High Score, Quit, which
// is not their order on screen, and Tab wraps from Quit back to Play.
TEST_F(StartUpTest, TabVisitsPlayHelpHighScoreQuitAndWrapsAround)
{
    game.writeFile(QStringLiteral("score.sys"), " 7\r\n");
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    desktop::key(QStringLiteral("Tab"));
    desktop::key(QStringLiteral("Return"));
    dismissWithEnter(expectBox(QStringLiteral("Vorlux"), QStringLiteral("Please refer to README.TXT for help.")));
    desktop::key(QStringLiteral("Tab"));
    desktop::key(QStringLiteral("Return"));
    dismissWithEnter(expectBox(QStringLiteral("Vorlux"), QStringLiteral("The highest score is: 7")));
    // Past Quit, without pressing it, back to Play.
    desktop::key(QStringLiteral("Tab"));
    desktop::key(QStringLiteral("Tab"));
    desktop::key(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
}
