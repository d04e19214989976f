#include "support/ExpectedScreen.h"
#include "support/HeadlessGame.h"

#include "play/Credits.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// The random value picks one of four columns; the largest value below 1
// makes 5 in single precision, matching no column, and the demon stays.
TEST(DemonTimer, RandomValueChoosesTheColumn)
{
    const float largestBelowOne = std::nextafter(1.0f, 0.0f);
    struct Case {
        float x;
        int demonX;
    } cases[] = {{0.0f, 40}, {0.2499f, 40}, {0.25f, 120}, {0.5f, 200}, {0.75f, 280}, {0.999f, 280},
                 {largestBelowOne, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        HeadlessGame g;
        g.game.state().DemonX = 200;
        g.play();
        g.backend.queueRandom({c.x});
        g.backend.advanceBy(1000);
        EXPECT_EQ(g.game.state().DemonX, tk::Variant(c.demonX));
    }
}

// Every tick reseeds, clears the bullet away and draws the demon and the ship.
TEST(DemonTimer, TickReseedsAndRedrawsTheScene)
{
    HeadlessGame g;
    g.game.state().ShipX = 80;
    g.play();
    g.backend.keyDown(g.game, 32);  // a bullet on screen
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
    return {"Vorlux|Time's Up!", "Vorlux|Your score was: " + std::to_string(score), "Bye!|" + vorlux::creditMessage()};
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
    EXPECT_EQ(g.readFile("score.sys"), " 4\r\n");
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
