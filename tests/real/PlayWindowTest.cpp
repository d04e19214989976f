#include "Desktop.h"
#include "support/ExpectedScreen.h"
#include "Polling.h"
#include "RealGameTest.h"
#include "SinkRecorder.h"
#include "SoundTrace.h"
#include "WavFile.h"

#include <gtest/gtest.h>

namespace {

enum class PressPlay { Click, Enter, Space };

void PrintTo(PressPlay p, std::ostream* os)
{
    *os << (p == PressPlay::Click ? "Click" : p == PressPlay::Enter ? "Enter" : "Space");
}

class PlayButtonTest : public RealGameTest, public ::testing::WithParamInterface<PressPlay> {};

using PlayWindowTest = RealGameTest;

// The scene right after the load: the starfield over black, the ship at x 0.
ExpectedScreen sceneAfterLoad()
{
    ExpectedScreen scene;
    scene.with("ship", 0, 368);
    return scene;
}

SoundTrace recordFor(int milliseconds)
{
    SinkRecorder recorder;
    EXPECT_TRUE(recorder.start()) << recorder.error().toStdString();
    runEventsFor(milliseconds);
    WavFile wav;
    EXPECT_TRUE(wav.load(recorder.stop().toStdString())) << wav.error();
    return SoundTrace(wav);
}

}  // namespace

// Play must swap the windows, not stack them, and open the play window at
// its stored place with the ship drawn where a first game starts it.
TEST_P(PlayButtonTest, PlayReplacesTheTitleMenuWithThePlayWindow)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    switch (GetParam()) {
    case PressPlay::Click:
        clickMenuButton(kPlayButton);
        break;
    case PressPlay::Enter:
        desktop::key(QStringLiteral("Return"));
        break;
    case PressPlay::Space:
        desktop::key(QStringLiteral("space"));
        break;
    }
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
    EXPECT_EQ(desktop::visibleWindows(QStringLiteral(".*"), game.pid()), QStringList{playWindow});
    expectNoPictureHolderShown();

    // The stored place is the client area's; the menu bar sits above it.
    const QRect frame = desktop::geometry(playWindow);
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
    waitUntil([&] {
        shipDifferences = scene.differences(desktop::screenshot(), kPlayClient.topLeft(), ship);
        return shipDifferences == 0;
    });
    EXPECT_EQ(shipDifferences, 0) << "the ship is not drawn at the left edge";
    EXPECT_EQ(scene.differences(desktop::screenshot(), kPlayClient.topLeft(), sky), 0);
    EXPECT_TRUE(game.running());
}

INSTANTIATE_TEST_SUITE_P(RealPlay, PlayButtonTest,
                         ::testing::Values(PressPlay::Click, PressPlay::Enter, PressPlay::Space),
                         ::testing::PrintToStringParamName());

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

// Closing the play window from its frame is the common way out: the game end
// must still report the score and the credits, in that order, with the sound
// already stopped, and then the program must end cleanly.
TEST_F(PlayWindowTest, ClosingThePlayWindowReportsTheScoreAndCreditsThenEnds)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_TRUE(desktop::requestClose(playWindow));
    const BoxText score = expectBox(QStringLiteral("Vorlux"), QStringLiteral("Your score was: 0"));
    EXPECT_EQ(recordFor(800).audibleSeconds(), 0.0) << "the background still plays under the score";
    dismissWithEnter(score);
    const std::optional<BoxText> credits = widgets->waitForMessageBox(lastBox);
    ASSERT_TRUE(credits);
    lastBox = credits->node;
    EXPECT_EQ(credits->title.toStdString(), "Bye!");
    EXPECT_TRUE(credits->text.contains(QStringLiteral("'Vorlux'"))) << credits->text.toStdString();
    EXPECT_TRUE(game.running()) << "the program ended before the credits were closed";
    dismissWithEnter(*credits);
    expectCleanExit();
    // A score of 0 beats no record: nothing is written.
    EXPECT_FALSE(game.scoreFile());
}

// File, Quit runs the same game end from the keyboard, through the menu's
// access keys.
TEST_F(PlayWindowTest, FileQuitFromTheKeyboardRunsTheGameEnd)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    desktop::key(QStringLiteral("alt+f"));
    desktop::key(QStringLiteral("q"));
    const BoxText score = expectBox(QStringLiteral("Vorlux"), QStringLiteral("Your score was: 0"));
    dismissWithEnter(score);
    const std::optional<BoxText> credits = widgets->waitForMessageBox(lastBox);
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->title.toStdString(), "Bye!");
    dismissWithEnter(*credits);
    expectCleanExit();
}
