#include "support/HeadlessGame.h"
#include "support/RecordLine.h"

#include <gtest/gtest.h>

// No event reaches these two procedures of the play window; they are still
// part of it and must do what they say if ever called.
namespace vorlux {
struct GameFrmTestAccess {
    static void showHighScore(GameFrm& game) { game.ShowHighScore(); }
    static void askNewgame(GameFrm& game) { game.AskNewgame(); }
};
}  // namespace vorlux

namespace {

TEST(UnusedProcedures, ShowHighScoreShowsTheRecordLikeTheTitleMenu)
{
    HeadlessGame g;
    g.writeFile("score.sys", recordLine(9) + recordLine(3));
    g.play();
    g.toolkit.start([&] { vorlux::GameFrmTestAccess::showHighScore(g.game); });
    EXPECT_EQ(g.boxes(), std::vector<std::string>{"Vorlux|The highest score is: 3"});
}

// The score and its label go back to 0 only once the player has closed "OK".
TEST(UnusedProcedures, AskNewgameResetsTheScoreAfterTheBox)
{
    HeadlessGame g;
    g.play();
    g.game.state().Score = 12;
    std::int16_t scoreWhileBoxOpen = -1;
    g.backend.whileBoxOpen([&](const tk::HeadlessBackend::Box&) { scoreWhileBoxOpen = g.game.state().Score; });
    g.backend.advanceBy(30000);
    g.toolkit.start([&] { vorlux::GameFrmTestAccess::askNewgame(g.game); });
    EXPECT_EQ(g.boxes(), std::vector<std::string>{"Vorlux|OK"});
    EXPECT_EQ(scoreWhileBoxOpen, 12);
    EXPECT_EQ(g.game.state().Score, 0);
    EXPECT_EQ(g.game.ScoreBox.caption(), "0");
    EXPECT_EQ(g.backend.clock().dueAt(g.game.Timer), 30000 + 65535);
}

}  // namespace
