#include "support/HeadlessGame.h"

#include "play/Credits.h"

#include <gtest/gtest.h>

namespace {

std::vector<tk::Form*> loaded(HeadlessGame& g)
{
    return g.toolkit.loadedForms();
}

// The program opens on the title menu and on nothing else.
TEST(TitleMenu, StartUpShowsTheTitleMenuAlone)
{
    HeadlessGame g;
    g.start();
    EXPECT_EQ(loaded(g), std::vector<tk::Form*>{&g.menu});
    EXPECT_TRUE(g.menu.visible());
    EXPECT_EQ(g.menu.Label2.caption(), vorlux::creditLine());
    EXPECT_FALSE(g.toolkit.ended());
}

// Between unloading the menu and showing the play window nothing is loaded;
// the program must not end in that moment.
TEST(TitleMenu, PlayReplacesTheMenuWithThePlayWindow)
{
    HeadlessGame g;
    g.play();
    EXPECT_FALSE(g.menu.loaded());
    EXPECT_TRUE(g.game.visible());
    EXPECT_FALSE(g.toolkit.ended());
    EXPECT_TRUE(g.backend.transcript().empty());
}

TEST(TitleMenu, HelpNamesTheHelpFile)
{
    HeadlessGame g;
    g.start();
    g.backend.click(g.menu.CmdHelp);
    EXPECT_EQ(g.boxes(), std::vector<std::string>{"Vorlux|Please refer to README.TXT for help."});
    EXPECT_TRUE(g.menu.loaded());
}

// Quit ends the program at once after "Bye!": no game end runs.
TEST(TitleMenu, QuitSaysByeAndEnds)
{
    HeadlessGame g;
    g.start();
    g.backend.click(g.menu.CmdQuit);
    EXPECT_EQ(g.boxes(), std::vector<std::string>{"Vorlux|Bye!"});
    EXPECT_TRUE(g.toolkit.ended());
    EXPECT_TRUE(g.backend.quitCalled());
    EXPECT_TRUE(loaded(g).empty());
    EXPECT_EQ(g.readFile("score.sys"), "<missing>");
}

// Closing the title menu leaves no window, so the program ends, silently.
TEST(TitleMenu, ClosingItEndsTheProgramWithoutAWord)
{
    HeadlessGame g;
    g.start();
    g.backend.close(g.menu);
    EXPECT_TRUE(g.toolkit.ended());
    EXPECT_TRUE(g.backend.transcript().empty());
}

}  // namespace
