#include "RealGameTest.h"
#include "SinkRecorder.h"
#include "SoundTrace.h"
#include "support/CaseName.h"
#include "support/ExpectedScreen.h"

#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using PlayWindowTest = RealGameTest;

// The scene right after the load: the starfield over black, the ship at x 0.
ExpectedScreen sceneAfterLoad()
{
    ExpectedScreen scene;
    scene.with("ship", 0, RealGameTest::kShipY);
    return scene;
}

SoundTrace recordFor(int milliseconds)
{
    SinkRecorder recorder;
    EXPECT_TRUE(recorder.start()) << recorder.error().toStdString();
    QTest::qWait(milliseconds);
    return SoundTrace(recorder.stop(), SinkRecorder::kRate);
}

enum class Press { Click, Enter, Space };

struct PlayPress {
    const char* name;
    Press press;
    friend void PrintTo(const PlayPress& c, std::ostream* os) { *os << c.name; }
};

class PlayButtonTest : public RealGameTest, public ::testing::WithParamInterface<PlayPress> {};

}  // namespace

// Play must swap the windows, not stack them, and open the play window at
// its stored place with the ship drawn where a first game starts it.
TEST_P(PlayButtonTest, PlayReplacesTheTitleMenuWithThePlayWindow)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    switch (GetParam().press) {
    case Press::Click:
        clickMenuButton(kPlayButton);
        break;
    case Press::Enter:
        desktop.key({XK_Return});
        break;
    case Press::Space:
        desktop.key({XK_space});
        break;
    }
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
    EXPECT_EQ(desktop.shownWindows(std::nullopt, game.pid()), std::vector<WindowId>{playWindow});
    expectNoPictureHolderShown();

    // The stored place is the client area's; the menu bar sits above it.
    const QRect frame = desktop.geometry(playWindow);
    EXPECT_GT(kPlayClient.top() - frame.top(), 0) << "no menu bar above the client area";
    EXPECT_EQ(frame.bottomRight(), kPlayClient.bottomRight());
    EXPECT_EQ(frame.left(), kPlayClient.left());
    EXPECT_EQ(frame.width(), kPlayClient.width());

    // The sky between the demon's row and the ship's holds no text and
    // nothing drawn, and the ship's area must hold the ship exactly.
    const ExpectedScreen scene = sceneAfterLoad();
    const QRect sky(0, 100, 449, 260);
    const QRect ship(0, kShipY, 50, 85);
    int shipDifferences = -1;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shipDifferences = scene.differences(Desktop::screenshot(), kPlayClient.topLeft(), ship);
            return shipDifferences == 0;
        },
        kPatienceMs))
        << "the ship is not drawn at the left edge: " << shipDifferences << " pixels differ";
    EXPECT_EQ(scene.differences(Desktop::screenshot(), kPlayClient.topLeft(), sky), 0);
    EXPECT_TRUE(game.running());
}

INSTANTIATE_TEST_SUITE_P(RealPlay, PlayButtonTest,
                         ::testing::Values(PlayPress{"Click", Press::Click}, PlayPress{"Enter", Press::Enter},
                                           PlayPress{"Space", Press::Space}),
                         CaseName());

// The background loop belongs to the game: silent on the title menu, playing
// for as long as the play window is loaded.
TEST_F(PlayWindowTest, BackgroundSoundPlaysWhileThePlayWindowIsLoaded)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    EXPECT_EQ(recordFor(1000).audibleSeconds(), 0.0) << "sound on the title menu";

    clickMenuButton(kPlayButton);
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
    const SoundTrace playing = recordFor(3500);
    // More than two rounds of the 1.5 s loop, without a break.
    EXPECT_GT(playing.audibleSpan(), 3.0);
    EXPECT_LT(playing.longestGapInside(), 0.1);
}

namespace {

enum class Way { CloseBox, FileQuit, Escape };

struct WayOut {
    const char* name;
    Way way;
    friend void PrintTo(const WayOut& c, std::ostream* os) { *os << c.name; }
};

class WayOutTest : public RealGameTest, public ::testing::WithParamInterface<WayOut> {};

}  // namespace

// Closing the play window from its frame is the common way out, File, Quit
// (through the menu's access keys) and Esc the keyboard's: each must report
// the score and the credits, in that order, with the sound already stopped,
// and then the program must end cleanly.
TEST_P(WayOutTest, LeavingThePlayWindowReportsTheScoreAndCreditsThenEnds)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    switch (GetParam().way) {
    case Way::CloseBox:
        ASSERT_TRUE(desktop.requestClose(playWindow));
        break;
    case Way::FileQuit:
        desktop.key({XK_Alt_L, XK_f});
        desktop.key({XK_q});
        break;
    case Way::Escape:
        desktop.key({XK_Escape});
        break;
    }
    const OpenBox score = expectBox(scoreBox(0));
    EXPECT_EQ(recordFor(800).audibleSeconds(), 0.0) << "the background still plays under the score";
    dismissWithEnter(score);
    const OpenBox credits = expectBox(creditsBox());
    EXPECT_TRUE(game.running()) << "the program ended before the credits were closed";
    dismissWithEnter(credits);
    expectCleanExit();
    // A score of 0 beats no record: nothing is written.
    EXPECT_FALSE(game.scoreFile());
}

INSTANTIATE_TEST_SUITE_P(RealWayOut, WayOutTest,
                         ::testing::Values(WayOut{"CloseBox", Way::CloseBox}, WayOut{"FileQuit", Way::FileQuit},
                                           WayOut{"Escape", Way::Escape}),
                         CaseName());
