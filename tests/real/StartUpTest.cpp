#include "RealGameTest.h"
#include "support/CaseName.h"
#include "support/ExpectedScreen.h"
#include "support/RecordLine.h"

#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

using StartUpTest = RealGameTest;

// The plainest proof that the program runs at all on a real X server.
TEST_F(StartUpTest, ProgramShowsAMappedWindowTitledVorlux)
{
    ASSERT_TRUE(game.start());
    const std::optional<WindowId> window = desktop.waitForWindow(QStringLiteral("Vorlux"), game.pid());
    ASSERT_TRUE(window) << game.standardError().toStdString();
    EXPECT_EQ(desktop.title(*window).toStdString(), "Vorlux");
    EXPECT_TRUE(desktop.viewable(*window));
}

// The program's own icon, its 32 and 16 pixel images, reaches the title
// menu, which has none of its own, once it is on screen.
TEST_F(StartUpTest, TitleMenuCarriesTheProgramsIcon)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    std::vector<QSize> sizes;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sizes = desktop.iconSizes(menuWindow);
            return !sizes.empty();
        },
        kPatienceMs))
        << "the title menu has no icon";
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (std::vector<QSize>{QSize(16, 16), QSize(32, 32)}));
}

// The program must open on the title menu and nothing else: not the play
// window, and never the hidden sprite store.
TEST_F(StartUpTest, ProgramOpensOnTheTitleMenuAloneAtItsStoredPlace)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    EXPECT_EQ(desktop.shownWindows(std::nullopt, game.pid()), std::vector<WindowId>{menuWindow});
    EXPECT_EQ(desktop.geometry(menuWindow), kMenuClient);
    expectNoPictureHolderShown();

    // The starfield fills the client area from its top left corner: checked
    // below the buttons, where there is no text.
    const ExpectedScreen scene(kMenuClient.width(), kMenuClient.height(), 0xC0C0C0);
    EXPECT_EQ(scene.differences(Desktop::screenshot(), kMenuClient.topLeft(), QRect(0, 320, 449, 129)), 0);
}

namespace {

struct MenuBoxCase {
    const char* name;
    QPoint button;
    std::optional<int> record;  // in score.sys before the start
    BoxText box;
    friend void PrintTo(const MenuBoxCase& c, std::ostream* os) { *os << c.name; }
};

class MenuBoxTest : public RealGameTest, public ::testing::WithParamInterface<MenuBoxCase> {};

}  // namespace

// High Score reads the record, the last value in score.sys, afresh at each
// press; Help names the help file. Either box leaves the title menu as it was.
TEST_P(MenuBoxTest, ButtonShowsItsBoxAndLeavesTheTitleMenuAsItWas)
{
    const MenuBoxCase& c = GetParam();
    if (c.record)
        game.writeFile("score.sys", recordLine(*c.record));
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    clickMenuButton(c.button);
    dismissWithEnter(expectBox(c.box));
    EXPECT_TRUE(game.running());
    EXPECT_TRUE(desktop.viewable(menuWindow));
}

INSTANTIATE_TEST_SUITE_P(
    RealTitleMenu, MenuBoxTest,
    ::testing::Values(MenuBoxCase{"HighScoreShowsTheRecordFromTheScoreFile", RealGameTest::kScoreButton, 12,
                                  {"Vorlux", "The highest score is: 12"}},
                      MenuBoxCase{"HelpPointsToTheReadme", RealGameTest::kHelpButton, std::nullopt,
                                  {"Vorlux", "Please refer to README.TXT for help."}}),
    CaseName());

// The buttons take the focus in the order Play, Help, High Score, Quit, which
// is not their order on screen, and Tab wraps from Quit back to Play.
TEST_F(StartUpTest, TabVisitsPlayHelpHighScoreQuitAndWrapsAround)
{
    game.writeFile("score.sys", recordLine(7));
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    desktop.key({XK_Tab});
    desktop.key({XK_Return});
    dismissWithEnter(expectBox({"Vorlux", "Please refer to README.TXT for help."}));
    ASSERT_NO_FATAL_FAILURE(waitForKeyboard(menuWindow));
    desktop.key({XK_Tab});
    desktop.key({XK_Return});
    dismissWithEnter(expectBox({"Vorlux", "The highest score is: 7"}));
    ASSERT_NO_FATAL_FAILURE(waitForKeyboard(menuWindow));
    // Past Quit, without pressing it, back to Play.
    desktop.key({XK_Tab});
    desktop.key({XK_Tab});
    desktop.key({XK_Return});
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
}
