#include "Desktop.h"
#include "support/ExpectedScreen.h"
#include "Polling.h"
#include "RealGameTest.h"

#include <QElapsedTimer>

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
        const QImage screen = desktop::screenshot();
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
            desktop::key(QStringLiteral("Right"));
        for (; shipX_ > x; shipX_ -= 40)
            desktop::key(QStringLiteral("Left"));
        ExpectedScreen scene;
        scene.with("ship", x, kShipY);
        int differences = -1;
        waitUntil([&] {
            differences = scene.differences(desktop::screenshot(), kPlayClient.topLeft(), QRect(x, kShipY, 50, 85));
            return differences == 0;
        });
        ASSERT_EQ(differences, 0) << "the ship is not at x " << x;
    }

    // Shoots until one shot hits. The demon jumps every second, so a shot
    // aimed at where it was may miss; then the ship follows it and shoots
    // again.
    void scoreOneHit()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            std::optional<int> column;
            ASSERT_TRUE(waitUntil([&] { return (column = demonColumn()).has_value(); }))
                << "the demon never showed in one of its columns";
            ASSERT_NO_FATAL_FAILURE(moveShipTo(*column));
            desktop::key(QStringLiteral("space"));
            const QString beforeNextKey = scoreLabel();
            // Up moves nothing; like every key it brings the label up to date.
            desktop::key(QStringLiteral("Up"));
            const QString afterNextKey = scoreLabel();
            if (afterNextKey == QStringLiteral("1")) {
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
        desktop::keyDown(QStringLiteral("space"));
        seen = waitUntil([&] { return withBullet.differences(desktop::screenshot(), kPlayClient.topLeft(), path) == 0; },
                         700);
        desktop::keyUp(QStringLiteral("space"));
    }
    EXPECT_TRUE(seen) << "no bullet while Space was held";
    EXPECT_TRUE(waitUntil([&] { return sky.differences(desktop::screenshot(), kPlayClient.topLeft(), path) == 0; }))
        << "the bullet stayed after Space was released";
}

// Main Menu ends the game with its report, writes the beaten record before
// the title menu comes back, and the title menu shows it at once.
TEST_F(GamePlayTest, MainMenuAfterAHitShowsTheNewRecordOnTheTitleMenu)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(scoreOneHit());
    desktop::key(QStringLiteral("alt+f"));
    desktop::key(QStringLiteral("m"));
    dismissWithEnter(expectBox(QStringLiteral("Vorlux"), QStringLiteral("Your score was: 1")));
    const std::optional<BoxText> credits = widgets->waitForMessageBox(lastBox);
    ASSERT_TRUE(credits);
    lastBox = credits->node;
    EXPECT_EQ(credits->title.toStdString(), "Bye!");
    dismissWithEnter(*credits);

    const std::optional<QString> menu = desktop::waitForWindow(QStringLiteral("^Vorlux$"), game.pid(), {playWindow});
    ASSERT_TRUE(menu) << "the title menu did not come back";
    menuWindow = *menu;
    EXPECT_EQ(desktop::geometry(menuWindow), kMenuClient);
    EXPECT_TRUE(waitUntil([&] { return !desktop::viewable(playWindow); }));
    clickMenuButton(kScoreButton);
    dismissWithEnter(expectBox(QStringLiteral("Vorlux"), QStringLiteral("The highest score is: 1")));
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

    const std::optional<BoxText> timesUp = widgets->waitForMessageBox(lastBox, 90000);
    ASSERT_TRUE(timesUp) << "the game did not end by itself";
    lastBox = timesUp->node;
    EXPECT_EQ(timesUp->title.toStdString(), "Vorlux");
    EXPECT_EQ(timesUp->text.toStdString(), "Time's Up!");
    // Only a lower bound: the game timer is the 65.5 s one, not a shorter one.
    EXPECT_GE(sincePlay.elapsed(), 60000);
    dismissWithEnter(*timesUp);

    dismissWithEnter(expectBox(QStringLiteral("Vorlux"), QStringLiteral("Your score was: 1")));
    const std::optional<BoxText> credits = widgets->waitForMessageBox(lastBox);
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->title.toStdString(), "Bye!");
    dismissWithEnter(*credits);
    expectCleanExit();
    const std::optional<QByteArray> record = game.scoreFile();
    ASSERT_TRUE(record) << "no score file was written";
    EXPECT_EQ(record->trimmed().toStdString(), "1");
}
