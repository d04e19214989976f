#include "support/CaseName.h"
#include "support/ExpectedScreen.h"
#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"
#include "support/KeyCodes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using vk::kEscape;
using vk::kLeft;
using vk::kRight;
using vk::kSpace;
constexpr std::int16_t kLetterA = 65;
constexpr std::int16_t kShift = 1, kCtrl = 2;

struct Key {
    std::int16_t code;
    enum { Press, Down, Up } how = Press;
    std::int16_t shift = 0;
};

Key down(std::int16_t code) { return {code, Key::Down}; }
Key up(std::int16_t code) { return {code, Key::Up}; }

struct Case {
    const char* name;
    tk::Variant shipX, demonX;
    std::int16_t score;
    std::vector<Key> keys;
    tk::Variant expectShipX, expectBulletX;
    std::int16_t expectScore;
    const char* expectLabel;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

std::vector<Key> times(int n, Key k)
{
    return std::vector<Key>(static_cast<std::size_t>(n), k);
}

const tk::Variant empty;

const Case kCases[] = {
    {"LeftFirstStaysEmpty", empty, empty, 0, {{kLeft}}, empty, empty, 0, "0"},
    {"LeftAtZeroStays", 0, empty, 0, {{kLeft}}, 0, 0, 0, "0"},
    {"LeftFrom40", 40, empty, 0, {{kLeft}}, 0, 40, 0, "0"},
    {"TenRightsReach400", 0, empty, 0, times(10, {kRight}), 400, 360, 0, "0"},
    {"AnEleventhRightStaysAt400", 0, empty, 0, times(11, {kRight}), 400, 400, 0, "0"},
    {"RightFromEmptyGives40", empty, empty, 0, {{kRight}}, 40, empty, 0, "0"},
    {"AHitAt120LeavesTheLabelOneBehind", 120, 120, 0, {{kSpace}}, 120, 120, 1, "0"},
    {"TheNextKeyALetterShowsTheHit", 120, 120, 0, {{kSpace}, {kLetterA}}, 120, 120, 1, "1"},
    {"At80Against120Misses", 80, 120, 0, {{kSpace}}, 80, 80, 0, "0"},
    {"EmptyScoresBeforeTheFirstTick", empty, empty, 0, {{kSpace}}, empty, empty, 1, "0"},
    {"ZeroScoresBeforeTheFirstTick", 0, empty, 0, {{kSpace}}, 0, 0, 1, "0"},
    {"FortyMissesBeforeTheFirstTick", 40, empty, 0, {{kSpace}}, 40, 40, 0, "0"},
    {"HeldSpaceScoresAtEveryKeyDown", 200, 200, 0, {down(kSpace), down(kSpace), down(kSpace), up(kSpace)}, 200, 200,
     3, "2"},
    {"ShiftAndCtrlChangeNothing", 0, 40, 0, {{kRight, Key::Press, kShift}, {kSpace, Key::Press, kCtrl}}, 40, 40, 1,
     "0"},
    {"TheScoreStopsAtItsTop", 280, 280, 32767, {{kSpace}, {kSpace}}, 280, 280, 32767, "32767"},
};

void send(HeadlessGame& g, const Key& k)
{
    if (k.how != Key::Up)
        g.backend.keyDown(g.game, k.code, k.shift);
    if (k.how != Key::Down)
        g.backend.keyUp(g.game, k.code, k.shift);
}

class KeySequenceTest : public ::testing::TestWithParam<Case> {};

// Key sequences and what they leave: where the ship is, where the last shot
// came from, the score and what the label shows.
TEST_P(KeySequenceTest, MovesFiresAndScores)
{
    const Case& c = GetParam();
    HeadlessGame g;
    g.game.state().ShipX = c.shipX;
    g.game.state().DemonX = c.demonX;
    g.play();
    g.game.state().Score = c.score;
    for (const Key& k : c.keys)
        send(g, k);
    EXPECT_EQ(g.game.state().ShipX, c.expectShipX);
    EXPECT_EQ(g.game.state().ShipX.isEmpty(), c.expectShipX.isEmpty());
    EXPECT_EQ(g.game.state().BulletX, c.expectBulletX);
    EXPECT_EQ(g.game.state().BulletX.isEmpty(), c.expectBulletX.isEmpty());
    EXPECT_EQ(g.game.state().Score, c.expectScore);
    EXPECT_EQ(g.game.ScoreBox.caption(), c.expectLabel);
    EXPECT_TRUE(g.backend.transcript().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySequenceTest, ::testing::ValuesIn(kCases), CaseName());

// The ship is drawn before it moves: the key-down shows it where it was, the
// key-up where it went.
TEST(Keys, RightFromEmptyDrawsAtZeroThenForty)
{
    HeadlessGame g;
    g.play();
    g.backend.keyDown(g.game, kRight);
    expectSamePixels(g.game.hDC(), ExpectedScreen().with("ship", 0, 368).with("demon", 0, 0).pixels());
    g.backend.keyUp(g.game, kRight);
    expectSamePixels(g.game.hDC(), ExpectedScreen().with("ship", 40, 368).with("demon", 0, 0).pixels());
}

// The bullet shows while Space is held and goes with its release.
TEST(Keys, BulletShowsOnlyWhileSpaceIsHeld)
{
    HeadlessGame g;
    g.game.state().ShipX = 120;
    g.game.state().DemonX = 200;
    g.play();
    g.backend.keyDown(g.game, kSpace);
    expectSamePixels(g.game.hDC(),
                     ExpectedScreen().with("ship", 120, 368).with("demon", 200, 0).with("bullet", 120, 168).pixels());
    g.backend.keyUp(g.game, kSpace);
    expectSamePixels(g.game.hDC(), ExpectedScreen().with("ship", 120, 368).with("demon", 200, 0).pixels());
}

// Esc brings the label up to date before the game end reports, so the two agree.
TEST(Keys, EscapeRightAfterAHitReportsWhatTheLabelShows)
{
    HeadlessGame g;
    g.game.state().ShipX = 120;
    g.game.state().DemonX = 120;
    g.play();
    g.backend.press(g.game, kSpace);
    ASSERT_EQ(g.game.state().Score, 1);
    g.backend.keyDown(g.game, kEscape);
    EXPECT_EQ(g.game.ScoreBox.caption(), "1");
    EXPECT_EQ(g.boxes(), joined(gameEndBoxes(1)));
}

// Esc closes the play window: the game end runs once and the program ends,
// as when the player closes the window.
TEST(Keys, EscapeEndsTheGameOnce)
{
    HeadlessGame g;
    g.play();
    g.backend.keyDown(g.game, kEscape);
    EXPECT_EQ(g.boxes(), joined(gameEndBoxes(0)));
    EXPECT_FALSE(g.game.loaded());
    EXPECT_TRUE(g.toolkit.ended());
    g.backend.keyUp(g.game, kEscape);  // the release comes to a window that is gone
    EXPECT_EQ(g.boxes(), joined(gameEndBoxes(0)));
}

}  // namespace
