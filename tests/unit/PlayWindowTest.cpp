#include "support/CaseName.h"
#include "support/ExpectedScreen.h"
#include "support/HeadlessGame.h"

#include "toolkit/SoundFlags.h"
#include "toolkit/Surface.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr int kShipY = 368;

class PlayWindow : public ::testing::Test {
protected:
    HeadlessGame g;
    vorlux::PlayState& state() { return g.game.state(); }
};

struct StartCase {
    const char* name;
    int gamesBefore;  // played and left through Main Menu
    tk::Variant shipX, demonX;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class PlayWindowStart : public PlayWindow, public ::testing::WithParamInterface<StartCase> {};

// Every game starts from the same score, heights and sound, whatever the last
// game left; the ship and the demon stay where they were.
TEST_P(PlayWindowStart, LoadSetsTheStartValuesAndKeepsThePositions)
{
    const StartCase& c = GetParam();
    g.start();
    for (int i = 0; i < c.gamesBefore; ++i) {
        g.backend.click(g.menu.CmdPlay);
        g.backend.click(g.game.mnumain);
        ASSERT_TRUE(g.menu.loaded());
    }
    state().ShipX = c.shipX;
    state().DemonX = c.demonX;
    state().Score = 7;
    state().SoundOn = 0;
    state().ShipY = state().BulletY = 1;
    g.backend.click(g.menu.CmdPlay);

    ASSERT_TRUE(g.game.loaded());
    EXPECT_EQ(state().Score, 0);
    EXPECT_EQ(g.game.ScoreBox.caption(), "0");
    EXPECT_EQ(state().ShipY, 368);
    EXPECT_EQ(state().BulletY, 168);
    EXPECT_EQ(state().SoundOn, -1);
    EXPECT_EQ(state().ShipX, c.shipX);
    EXPECT_EQ(state().DemonX, c.demonX);
    EXPECT_TRUE(state().DemonX.isEmpty() == c.demonX.isEmpty());
    EXPECT_EQ(state().DemonY, 0);
}

INSTANTIATE_TEST_SUITE_P(PlayWindow, PlayWindowStart,
                         ::testing::Values(StartCase{"FirstLoad", 0, {}, {}},
                                           StartCase{"AfterAGameAt120And200", 1, 120, 200}),
                         CaseName());

// What the window is, as it is stored: black behind the starfield and white
// for anything drawn on it, which nothing does.
TEST_F(PlayWindow, DesignHoldsItsPlaceColoursPictureAndIcon)
{
    const tk::FormDesign& design = g.game.design();
    EXPECT_EQ(design.caption, "Vorlux");
    EXPECT_EQ(design.client, (tk::Rect{105, 75, 449, 462}));
    EXPECT_EQ(design.backColour, 0x000000u);
    EXPECT_EQ(design.foreColour, 0xFFFFFFu);
    EXPECT_EQ(design.picture, "starfield.bmp");
    EXPECT_EQ(design.icon, "vorlux.ico");
}

// The loop must be asynchronous and looped (9), not a one-shot or a blocking play.
TEST_F(PlayWindow, LoadStartsTheBackgroundLoopOnce)
{
    g.play();
    ASSERT_EQ(g.backend.soundCalls().size(), 1u);
    EXPECT_EQ(g.backend.soundCalls()[0].path, g.path("BPULSE.WAV"));
    EXPECT_EQ(g.backend.soundCalls()[0].flags, tk::SND_ASYNC | tk::SND_LOOP);
}

// The load draws the ship alone, at the left edge while ShipX is still empty.
TEST_F(PlayWindow, LoadShowsTheStarfieldWithTheShipComposedAtTheLeftEdge)
{
    g.play();
    expectSamePixels(g.game.hDC(), ExpectedScreen().with("ship", 0, kShipY).pixels());
}

// The sprite store is loaded by the first drawing and is never seen.
TEST_F(PlayWindow, SpriteStoreIsLoadedByTheFirstDrawingAndStaysHidden)
{
    g.start();
    EXPECT_FALSE(g.pictures.loaded());
    g.backend.click(g.menu.CmdPlay);
    EXPECT_TRUE(g.pictures.loaded());
    EXPECT_FALSE(g.pictures.visible());
    for (const std::string& caption : g.backend.shownWindows())
        EXPECT_NE(caption, "Picture Holder");
}

class Drawing : public PlayWindow {
protected:
    void SetUp() override { g.play(); }
    tk::Surface& screen() { return g.game.hDC(); }
};

// AND then OR gives the same pixels however often it is repeated.
TEST_F(Drawing, SpriteDrawnTwiceLooksLikeOneDrawnOnce)
{
    g.game.Cls();
    g.game.DrawDemon();
    const tk::Surface once = screen();
    g.game.DrawDemon();
    expectSamePixels(screen(), once);
}

// At 400 the ship runs past the right edge; what fits is drawn, nothing else moves.
TEST_F(Drawing, ShipAtTheRightEdgeIsClipped)
{
    g.game.Cls();
    state().ShipX = 400;
    g.game.DrawShip();
    expectSamePixels(screen(), ExpectedScreen().with("ship", 400, kShipY).pixels());
}

// OR never darkens: a star under the ship's outline shines through. Under the
// body the mask clears the star first, so a shaded body pixel keeps its own
// colour instead of turning white.
TEST_F(Drawing, StarsShowThroughTheOutlineAndNotThroughTheBody)
{
    const tk::Surface mask = tk::Surface::fromPicture("ship-mask.bmp");
    const tk::Surface sprite = tk::Surface::fromPicture("ship-sprite.bmp");
    int ox = -1, oy = -1, bx = -1, by = -1;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const tk::Colour m = mask.pixel(x, y), s = sprite.pixel(x, y);
            if (ox < 0 && m == 0xFFFFFF && s != 0 && s != 0xFFFFFF)
                ox = x, oy = y;
            if (bx < 0 && m == 0 && s != 0 && s != 0xFFFFFF)
                bx = x, by = y;
        }
    ASSERT_GE(ox, 0) << "the ship has no lit outline pixel";
    ASSERT_GE(bx, 0) << "the ship has no shaded body pixel";

    g.game.Cls();
    state().ShipX = 0;
    screen().setPixel(ox, kShipY + oy, 0xFFFFFF);
    screen().setPixel(bx, kShipY + by, 0xFFFFFF);
    g.game.DrawShip();
    EXPECT_EQ(screen().pixel(ox, kShipY + oy), 0xFFFFFFu);
    EXPECT_EQ(screen().pixel(bx, kShipY + by), sprite.pixel(bx, by));
}

}  // namespace
