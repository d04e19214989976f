#include "support/CaseName.h"
#include "support/HeadlessGame.h"

#include "play/Credits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

struct MenuButton {
    const char* name;
    tk::CommandButton vorlux::MenuFrm::*button;
    std::string box;
    bool ends;
    friend void PrintTo(const MenuButton& c, std::ostream* os) { *os << c.name; }
};

class TitleMenuButton : public ::testing::TestWithParam<MenuButton> {};

// Help names the help file and leaves the title menu as it was; Quit ends the
// program at once after "Bye!", and no game end runs. Neither writes a file.
TEST_P(TitleMenuButton, ShowsItsBoxAndEndsTheProgramOnlyForQuit)
{
    const MenuButton& c = GetParam();
    HeadlessGame g;
    g.start();
    g.backend.click(g.menu.*c.button);
    EXPECT_EQ(g.boxes(), std::vector<std::string>{c.box});
    EXPECT_EQ(g.toolkit.ended(), c.ends);
    EXPECT_EQ(g.backend.quitCalled(), c.ends);
    EXPECT_EQ(g.menu.loaded(), !c.ends);
    EXPECT_EQ(loaded(g).empty(), c.ends);
    EXPECT_EQ(g.files(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    TitleMenu, TitleMenuButton,
    ::testing::Values(MenuButton{"HelpNamesTheHelpFile", &vorlux::MenuFrm::CmdHelp,
                                 "Vorlux|Please refer to README.TXT for help.", false},
                      MenuButton{"QuitSaysByeAndEnds", &vorlux::MenuFrm::CmdQuit, "Vorlux|Bye!", true}),
    CaseName());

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
