#include "support/CaseName.h"
#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"
#include "support/KeyCodes.h"
#include "support/RecordLine.h"

#include "toolkit/SoundFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kGameLength = 65535;

const std::string kTimesUp = "Vorlux|Time's Up!";
const std::string kHelp = "Vorlux|Please refer to README.TXT for help.";

std::vector<std::string> endBoxes(int score)
{
    return joined(gameEndBoxes(score));
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// How many times the game end ran: each run shows the score once.
long gameEnds(const HeadlessGame& g)
{
    return std::count_if(g.backend.transcript().begin(), g.backend.transcript().end(),
                         [](const tk::HeadlessBackend::Box& box) { return box.text.rfind("Your score was:", 0) == 0; });
}

// Runs action the first time a box opens, as time that passes while the
// player reads it.
void onFirstBox(HeadlessGame& g, std::function<void()> action)
{
    g.backend.whileBoxOpen([action = std::move(action), done = false](const tk::HeadlessBackend::Box&) mutable {
        if (!done) {
            done = true;
            action();
        }
    });
}

struct CloseCase {
    const char* name;
    std::int64_t closeAt;
    std::int64_t scoreShownFor;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

class CloseAsATimerComesDueTest : public ::testing::TestWithParam<CloseCase> {};

}  // namespace

// The player closes the play window just as a timer comes due, or one comes
// due while the score is on screen: the window is gone when the timer's turn
// comes, so no tick may draw on it (which would load it and the sprite store
// again), no "Time's Up!" may follow, and the game ends once.
TEST_P(CloseAsATimerComesDueTest, EndsTheGameOnceAndNothingOfTheWindowRunsAfter)
{
    const CloseCase& c = GetParam();
    HeadlessGame g;
    g.play();
    g.game.state().Score = 6;
    g.backend.advanceBy(c.closeAt);
    const int ticksBeforeTheClose = g.backend.reseeds();
    onFirstBox(g, [&] { g.backend.advanceBy(c.scoreShownFor); });

    g.backend.close(g.game);
    g.backend.advanceBy(2 * kGameLength);

    EXPECT_EQ(gameEnds(g), 1);
    EXPECT_EQ(g.boxes(), endBoxes(6));
    EXPECT_EQ(g.backend.reseeds(), ticksBeforeTheClose) << "a demon tick ran after the close";
    EXPECT_FALSE(g.game.loaded());
    EXPECT_FALSE(g.pictures.loaded());
    EXPECT_EQ(g.backend.soundCalls().size(), 2u);
    EXPECT_EQ(g.backend.soundCalls().back(), (tk::HeadlessBackend::SoundCall{"", tk::SND_NODEFAULT}));
    EXPECT_TRUE(g.toolkit.ended());
}

INSTANTIATE_TEST_SUITE_P(
    LifecycleFaults, CloseAsATimerComesDueTest,
    ::testing::Values(CloseCase{"DemonTickAMillisecondAfterTheClose", 999, 0},
                      CloseCase{"DemonTickDueWhileTheScoreIsShown", 999, 1},
                      CloseCase{"GameTimerDueWhileTheScoreIsShown", kGameLength - 1, 1},
                      CloseCase{"BothTimersDueWhileTheScoreIsShown", 64999, 1000}),
    CaseName());

namespace {

struct Road {
    const char* name;
    std::function<void(HeadlessGame&)> take;
    std::vector<std::string> before;  // boxes before the game end's
    bool programGoesOn;
    friend void PrintTo(const Road& c, std::ostream* os) { *os << c.name; }
};

class KeysDuringTheGameEndTest : public ::testing::TestWithParam<Road> {};

}  // namespace

// Keys pressed while the game end's boxes are open belong to the boxes: none
// may reach the play window, where Esc would end the game a second time and
// Space could still score after the score was reported. Nor may a key
// released once the window is gone bring it back.
TEST_P(KeysDuringTheGameEndTest, RunNothing)
{
    const std::int16_t keys[] = {vk::kSpace, vk::kLeft, vk::kRight, vk::kEscape};
    const Road& road = GetParam();
    HeadlessGame g;
    // Ship and demon in one column, so that a Space that got through would score.
    g.game.state().ShipX = 120;
    g.game.state().DemonX = 120;
    g.backend.queueRandom({0.25f});
    g.play();
    g.game.state().Score = 3;
    int boxesOpen = 0;
    g.backend.whileBoxOpen([&](const tk::HeadlessBackend::Box&) {
        ++boxesOpen;
        for (std::int16_t key : keys) {
            g.backend.keyDown(g.game, key);
            g.backend.keyUp(g.game, key);
        }
    });

    road.take(g);
    g.backend.whileBoxOpen(nullptr);
    for (std::int16_t key : keys)
        g.backend.keyUp(g.game, key);

    EXPECT_EQ(gameEnds(g), 1);
    EXPECT_EQ(g.boxes(), road.before + endBoxes(3));
    EXPECT_EQ(boxesOpen, static_cast<int>(g.boxes().size()));
    EXPECT_EQ(g.game.state().Score, 3);
    EXPECT_EQ(g.game.state().ShipX, tk::Variant(120));
    EXPECT_FALSE(g.game.loaded());
    EXPECT_FALSE(g.pictures.loaded());
    EXPECT_EQ(g.menu.loaded(), road.programGoesOn);
    EXPECT_EQ(g.toolkit.ended(), !road.programGoesOn);
    EXPECT_EQ(g.readFile("score.sys"), recordLine(3));
}

INSTANTIATE_TEST_SUITE_P(
    LifecycleFaults, KeysDuringTheGameEndTest,
    ::testing::Values(Road{"ClosingThePlayWindow", [](HeadlessGame& g) { g.backend.close(g.game); }, {}, false},
                      Road{"Escape", [](HeadlessGame& g) { g.backend.keyDown(g.game, vk::kEscape); }, {}, false},
                      Road{"FileQuit", [](HeadlessGame& g) { g.backend.click(g.game.mnuquit); }, {}, false},
                      Road{"FileMainMenu", [](HeadlessGame& g) { g.backend.click(g.game.mnumain); }, {}, true},
                      Road{"TheGameTimer", [](HeadlessGame& g) { g.backend.advanceBy(kGameLength); }, {kTimesUp},
                           false}),
    CaseName());

namespace {

struct HelpCase {
    const char* name;
    std::int64_t openAt;
    std::int64_t heldFor;
    friend void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }
};

class GameTimerDuringHelpTest : public ::testing::TestWithParam<HelpCase> {};

}  // namespace

// The game timer comes due while the player reads the Help box: its turn
// comes after the box is closed, once however many game lengths the box
// stayed open, and its unloading of the window runs the game end once.
TEST_P(GameTimerDuringHelpTest, SaysTimesUpOnceAfterTheHelpBox)
{
    const HelpCase& c = GetParam();
    HeadlessGame g;
    g.play();
    g.game.state().Score = 2;
    g.backend.advanceBy(c.openAt);
    bool helpOpen = false;
    std::vector<std::string> shownWhileHelpOpen;
    g.backend.whileBoxOpen([&](const tk::HeadlessBackend::Box& box) {
        if (helpOpen)
            shownWhileHelpOpen.push_back(box.text);
        if (box.text.rfind("Please refer", 0) == 0 && g.backend.now() == c.openAt) {
            helpOpen = true;
            g.backend.advanceBy(c.heldFor);
            helpOpen = false;
        }
    });

    g.backend.click(g.game.mnuhelp);

    EXPECT_EQ(shownWhileHelpOpen, std::vector<std::string>{}) << "a box came while the Help box was open";
    EXPECT_EQ(g.boxes(), (std::vector<std::string>{kHelp, kTimesUp} + endBoxes(2)));
    EXPECT_EQ(gameEnds(g), 1);
    EXPECT_FALSE(g.game.loaded());
    EXPECT_TRUE(g.toolkit.ended());
    EXPECT_EQ(g.readFile("score.sys"), recordLine(2));
}

INSTANTIATE_TEST_SUITE_P(LifecycleFaults, GameTimerDuringHelpTest,
                         ::testing::Values(HelpCase{"HeldFromTheStartToTheEnd", 0, kGameLength},
                                           HelpCase{"HeldAcrossThreeGameLengths", 30000, 3 * kGameLength},
                                           HelpCase{"OpenedAMillisecondBeforeTheEnd", kGameLength - 1, 1}),
                         CaseName());
