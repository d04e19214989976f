#include "support/CaseName.h"
#include "support/ExpectedScreen.h"
#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"
#include "support/KeyCodes.h"
#include "support/RecordLine.h"

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

namespace {

struct ColumnCase {
    const char* name;
    float random;
    int demonX;
    friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
};

class DemonColumnTest : public ::testing::TestWithParam<ColumnCase> {};

// The random value picks one of four columns; the largest value below 1
// makes 5 in single precision, matching no column, and the demon stays.
TEST_P(DemonColumnTest, RandomValueChoosesTheColumn)
{
    HeadlessGame g;
    g.game.state().DemonX = 200;
    g.play();
    g.backend.queueRandom({GetParam().random});
    g.backend.advanceBy(1000);
    EXPECT_EQ(g.game.state().DemonX, tk::Variant(GetParam().demonX));
}

INSTANTIATE_TEST_SUITE_P(DemonTimer, DemonColumnTest,
                         ::testing::Values(ColumnCase{"Zero", 0.0f, 40}, ColumnCase{"JustBelowAQuarter", 0.2499f, 40},
                                           ColumnCase{"AQuarter", 0.25f, 120}, ColumnCase{"AHalf", 0.5f, 200},
                                           ColumnCase{"ThreeQuarters", 0.75f, 280},
                                           ColumnCase{"JustBelowOne", 0.999f, 280},
                                           ColumnCase{"LargestBelowOneStays", std::nextafter(1.0f, 0.0f), 200}),
                         CaseName());

// Every tick reseeds, clears the bullet away and draws the demon and the ship.
TEST(DemonTimer, TickReseedsAndRedrawsTheScene)
{
    HeadlessGame g;
    g.game.state().ShipX = 80;
    g.play();
    g.backend.keyDown(g.game, vk::kSpace);  // a bullet on screen
    g.backend.queueRandom({0.3f, 0.3f});
    g.backend.advanceBy(999);
    EXPECT_EQ(g.backend.reseeds(), 0);
    g.backend.advanceBy(1);
    EXPECT_EQ(g.backend.reseeds(), 1);
    expectSamePixels(g.game.hDC(), ExpectedScreen().with("demon", 120, 0).with("ship", 80, 368).pixels());
    g.backend.advanceBy(1000);
    EXPECT_EQ(g.backend.reseeds(), 2);
    EXPECT_EQ(g.game.state().DemonX, tk::Variant(120));
}

std::vector<std::string> timeUpBoxes(int score)
{
    std::vector<BoxText> boxes{{"Vorlux", "Time's Up!"}};
    for (const BoxText& box : gameEndBoxes(score))
        boxes.push_back(box);
    return joined(boxes);
}

// The game lasts 65,535 ms, not a millisecond less, then reports and ends.
TEST(GameTimer, EndsTheGameAfter65535Milliseconds)
{
    HeadlessGame g;
    g.play();
    g.game.state().Score = 4;
    g.backend.advanceBy(65534);
    EXPECT_TRUE(g.backend.transcript().empty());
    EXPECT_TRUE(g.game.loaded());
    g.backend.advanceBy(1);
    EXPECT_EQ(g.boxes(), timeUpBoxes(4));
    EXPECT_FALSE(g.game.loaded());
    EXPECT_TRUE(g.toolkit.ended());
    EXPECT_EQ(g.readFile("score.sys"), recordLine(4));
    g.backend.advanceBy(100000);
    EXPECT_EQ(g.backend.transcript().size(), 3u) << "nothing runs after the end";
}

// Newgame restarts the count: the game then ends 65,535 ms after it.
TEST(GameTimer, NewgameRestartsTheCount)
{
    HeadlessGame g;
    g.play();
    g.backend.advanceBy(60000);
    g.toolkit.start([&] { g.game.Newgame(); });
    g.backend.advanceBy(65534);
    EXPECT_TRUE(g.backend.transcript().empty());
    EXPECT_EQ(g.backend.now(), 125534);
    g.backend.advanceBy(1);
    EXPECT_EQ(g.backend.transcript().size(), 3u);
}

// No handler starts while a box is open: ticks that came due meanwhile fire
// once after it closes, and the game timer cannot cut into a game end.
TEST(GameTimer, TimersWaitWhileABoxIsOpen)
{
    HeadlessGame g;
    g.play();
    g.backend.advanceBy(64000);
    int ticksBefore = g.backend.reseeds();
    bool advanced = false;
    g.backend.whileBoxOpen([&](const tk::HeadlessBackend::Box&) {
        if (!advanced) {
            advanced = true;
            g.backend.advanceBy(5000);  // the player reads the box for five seconds
        }
    });
    g.toolkit.start([&] { g.game.QuitGame(); });  // as Esc did before it closed the window
    EXPECT_EQ(g.backend.reseeds(), ticksBefore + 1) << "one late tick, not five";
    // The game timer came due while the box was open and has fired since.
    EXPECT_EQ(g.backend.transcript().size(), 2u + 3u);
    EXPECT_TRUE(g.toolkit.ended());
}

}  // namespace
