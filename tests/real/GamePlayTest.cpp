#include "RealGameTest.h"
#include "support/ExpectedScreen.h"
#include "support/RecordLine.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::array<int, 4> kDemonColumns{40, 120, 200, 280};
constexpr int kBulletY = 168;
// Inside the score label, clear of its border.
constexpr QPoint kScoreLabel{360 + 40, 24 + 16};

class GamePlayTest : public RealGameTest {
protected:
    // The column the demon stands in on screen, when it stands in one.
    std::optional<int> demonColumn()
    {
        const QImage screen = Desktop::screenshot();
        for (int x : kDemonColumns) {
            ExpectedScreen scene;
            scene.with("demon", x, 0);
            if (scene.differences(screen, kPlayClient.topLeft(), QRect(x, 0, 50, 50)) == 0)
                return x;
        }
        return std::nullopt;
    }

    QString scoreLabel()
    {
        return widgets->labelTextAt(QStringLiteral("Vorlux"), kPlayClient.topLeft() + kScoreLabel).value_or(QString());
    }

    // Steps the ship with the arrow keys, 40 pixels a press, and checks that
    // it stands there.
    void moveShipTo(int x)
    {
        for (; shipX_ < x; shipX_ += 40)
            desktop.key({XK_Right});
        for (; shipX_ > x; shipX_ -= 40)
            desktop.key({XK_Left});
        ExpectedScreen scene;
        scene.with("ship", x, kShipY);
        int differences = -1;
        const bool there = QTest::qWaitFor(
            [&] {
                differences =
                    scene.differences(Desktop::screenshot(), kPlayClient.topLeft(), QRect(x, kShipY, 50, 85));
                return differences == 0;
            },
            kPatienceMs);
        ASSERT_TRUE(there) << "the ship is not at x " << x << ": " << differences << " pixels differ";
    }

    // Shoots until one shot hits. The demon jumps every second, so a shot
    // aimed at where it was may miss; then the ship follows it and shoots
    // again.
    void scoreOneHit()
    {
        for (const QDeadlineTimer deadline(30000); !deadline.hasExpired();) {
            std::optional<int> column;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (column = demonColumn()).has_value(); }, kPatienceMs))
                << "the demon never showed in one of its columns";
            ASSERT_NO_FATAL_FAILURE(moveShipTo(*column));
            desktop.key({XK_space});
            const QString beforeNextKey = scoreLabel();
            // Up moves nothing; like every key it brings the label up to date.
            // A hit shows as soon as the program has taken the key in; a miss
            // leaves the 0.
            desktop.key({XK_Up});
            QString afterNextKey;
            if (QTest::qWaitFor([&] { return (afterNextKey = scoreLabel()) == QStringLiteral("1"); }, 2000)) {
                EXPECT_EQ(beforeNextKey.toStdString(), "0") << "the label ran ahead of the next key press";
                return;
            }
            ASSERT_EQ(afterNextKey.toStdString(), "0") << "a miss changed the score";
        }
        FAIL() << "no shot hit the demon in 30 s";
    }

    int shipX_ = 0;
};

}  // namespace

// The heart of the game: a shot from the demon's column scores one, and the
// label catches up at the following key press.
TEST_F(GamePlayTest, ShotFromTheDemonsColumnScoresOne)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    EXPECT_EQ(scoreLabel().toStdString(), "0");
    ASSERT_NO_FATAL_FAILURE(scoreOneHit());
}

// The bullet is drawn by the key-down and cleared by the key-up: it shows
// only while Space is held.
TEST_F(GamePlayTest, BulletShowsWhileSpaceIsHeldAndGoesOnRelease)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ExpectedScreen withBullet;
    withBullet.with("bullet", 0, kBulletY);
    const ExpectedScreen sky;
    const QRect path(0, kBulletY, 50, 130);

    // A demon tick redraws the scene without the bullet; should one fall
    // between the press and the screenshot, press again.
    bool seen = false;
    for (int attempt = 0; attempt < 5 && !seen; ++attempt) {
        desktop.keyDown(XK_space);
        seen = QTest::qWaitFor(
            [&] { return withBullet.differences(Desktop::screenshot(), kPlayClient.topLeft(), path) == 0; }, 700);
        desktop.keyUp(XK_space);
    }
    EXPECT_TRUE(seen) << "no bullet while Space was held";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sky.differences(Desktop::screenshot(), kPlayClient.topLeft(), path) == 0; }, kPatienceMs))
        << "the bullet stayed after Space was released";
}

// Main Menu ends the game with its report, writes the beaten record before
// the title menu comes back, and the title menu shows it at once.
TEST_F(GamePlayTest, MainMenuAfterAHitShowsTheNewRecordOnTheTitleMenu)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(scoreOneHit());
    desktop.key({XK_Alt_L, XK_f});
    desktop.key({XK_m});
    ASSERT_NO_FATAL_FAILURE(expectGameEnd(1));

    const std::optional<WindowId> menu = desktop.waitForWindow(QStringLiteral("Vorlux"), game.pid(), {playWindow});
    ASSERT_TRUE(menu) << "the title menu did not come back";
    menuWindow = *menu;
    EXPECT_EQ(desktop.geometry(menuWindow), kMenuClient);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.viewable(playWindow); }, kPatienceMs));
    clickMenuButton(kScoreButton);
    dismissWithEnter(expectBox({"Vorlux", "The highest score is: 1"}));
    EXPECT_TRUE(game.running());
}

// A game left to run ends by its game timer (65,535 ms) with "Time's Up!",
// the score and the credits; the program then ends with the record written.
TEST_F(GamePlayTest, GameEndsByItsTimerWithTimesUpAndWritesTheRecord)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    QElapsedTimer sincePlay;
    sincePlay.start();
    ASSERT_NO_FATAL_FAILURE(scoreOneHit());

    const OpenBox timesUp = expectBox({"Vorlux", "Time's Up!"}, 90000);
    ASSERT_FALSE(timesUp.node.path.isEmpty()) << "the game did not end by itself";
    // Only a lower bound: the game timer is the 65.5 s one, not a shorter one.
    EXPECT_GE(sincePlay.elapsed(), 60000);
    dismissWithEnter(timesUp);
    ASSERT_NO_FATAL_FAILURE(expectGameEnd(1));
    expectCleanExit();
    EXPECT_EQ(game.scoreFile(), recordLine(1)) << "the record as the game writes it";
}
