#include "toolkit/BitBlt.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using tk::Colour;
using tk::Surface;

namespace {

// 4 wide, 3 high: small enough to spell out every pixel, and not square, so a
// copy that mixes up x and y shows.
using Grid = std::array<std::array<Colour, 4>, 3>;

Surface surfaceOf(const Grid& grid)
{
    Surface s(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            s.setPixel(x, y, grid[y][x]);
    return s;
}

Grid gridOf(const Surface& s)
{
    Grid grid{};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            grid[y][x] = s.pixel(x, y);
    return grid;
}

std::string show(const Grid& grid)
{
    std::string out;
    char cell[16];
    for (const auto& row : grid) {
        for (const Colour c : row) {
            std::snprintf(cell, sizeof cell, " %06X", c);
            out += cell;
        }
        out += '\n';
    }
    return out;
}

}  // namespace

namespace {

struct RasterOpCase {
    const char* name;
    std::uint32_t rop;
    Grid expected;
    friend void PrintTo(const RasterOpCase& c, std::ostream* os) { *os << c.name; }
};

class BitBltRasterOpTest : public ::testing::TestWithParam<RasterOpCase> {};

const Grid kDestination{{
    {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
    {0xF0F0F0, 0x0F0F0F, 0x000000, 0x123456},
    {0xFFFF00, 0x00FFFF, 0xFF00FF, 0x808080},
}};
const Grid kSource{{
    {0xFFFFFF, 0xFF00FF, 0x00FF00, 0x000000},
    {0x0F0F0F, 0xFFFFFF, 0xABCDEF, 0x00FF00},
    {0x0000FF, 0xF0F0F0, 0x0F0F0F, 0x7F7F7F},
}};

}  // namespace

// The masked sprites rest on exact AND and OR per pixel; a copy of the wrong
// pixel or with the wrong operation shows in the colours.
TEST_P(BitBltRasterOpTest, CombinesEveryPixelWithItsOwnSourcePixel)
{
    Surface dst = surfaceOf(kDestination);
    const Surface src = surfaceOf(kSource);

    EXPECT_NE(tk::BitBlt(dst, 0, 0, 4, 3, src, 0, 0, GetParam().rop), 0);

    EXPECT_EQ(show(GetParam().expected), show(gridOf(dst)));
}

INSTANTIATE_TEST_SUITE_P(BitBltRasterOps, BitBltRasterOpTest,
                         ::testing::Values(RasterOpCase{"SRCAND", tk::SRCAND,
                                                        {{
                                                            {0xFF0000, 0x000000, 0x000000, 0x000000},
                                                            {0x000000, 0x0F0F0F, 0x000000, 0x003400},
                                                            {0x000000, 0x00F0F0, 0x0F000F, 0x000000},
                                                        }}},
                                           RasterOpCase{"SRCPAINT", tk::SRCPAINT,
                                                        {{
                                                            {0xFFFFFF, 0xFFFFFF, 0x00FFFF, 0xFFFFFF},
                                                            {0xFFFFFF, 0xFFFFFF, 0xABCDEF, 0x12FF56},
                                                            {0xFFFFFF, 0xF0FFFF, 0xFF0FFF, 0xFFFFFF},
                                                        }}},
                                           RasterOpCase{"SRCCOPY", tk::SRCCOPY, kSource}),
                         CaseName());

namespace {

struct ClipCase {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
    Grid expected;
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

constexpr Colour o = 0xEE;  // the destination's own colour, where nothing is copied

class BitBltClipTest : public ::testing::TestWithParam<ClipCase> {};

}  // namespace

// The sprites are drawn wherever the play state puts them, partly off the
// window included; the copy must take the right source pixels to the right
// place and never touch a pixel outside either surface.
TEST_P(BitBltClipTest, CopiesOnlyWhatLiesInsideBothSurfaces)
{
    // Each source pixel names its place: 0x11 is row 1, column 1.
    Surface source(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, y, static_cast<Colour>((y + 1) * 0x10 + (x + 1)));
    Surface destination(4, 3, o);
    const ClipCase& c = GetParam();

    tk::BitBlt(destination, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, tk::SRCCOPY);

    EXPECT_EQ(show(c.expected), show(gridOf(destination)));
}

INSTANTIATE_TEST_SUITE_P(
    BitBltPlacements, BitBltClipTest,
    ::testing::Values(
        ClipCase{"Inside", 1, 1, 3, 2, 0, 0, {{{o, o, o, o}, {o, 0x11, 0x12, 0x13}, {o, 0x21, 0x22, 0x23}}}},
        ClipCase{"PartlyLeft", -1, 0, 3, 2, 0, 0, {{{0x12, 0x13, o, o}, {0x22, 0x23, o, o}, {o, o, o, o}}}},
        ClipCase{"PartlyTop", 0, -1, 3, 2, 0, 0, {{{0x21, 0x22, 0x23, o}, {o, o, o, o}, {o, o, o, o}}}},
        ClipCase{"PartlyRight", 2, 0, 3, 2, 0, 0, {{{o, o, 0x11, 0x12}, {o, o, 0x21, 0x22}, {o, o, o, o}}}},
        ClipCase{"PartlyBottom", 0, 2, 3, 2, 0, 0, {{{o, o, o, o}, {o, o, o, o}, {0x11, 0x12, 0x13, o}}}},
        ClipCase{"PartlyLeftAndTop", -1, -1, 3, 2, 0, 0, {{{0x22, 0x23, o, o}, {o, o, o, o}, {o, o, o, o}}}},
        ClipCase{"PartlyRightAndBottom", 3, 2, 3, 2, 0, 0, {{{o, o, o, o}, {o, o, o, o}, {o, o, o, 0x11}}}},
        ClipCase{"WiderAndTallerThanTheSource", 0, 0, 4, 3, 0, 0,
                 {{{0x11, 0x12, 0x13, o}, {0x21, 0x22, 0x23, o}, {o, o, o, o}}}},
        ClipCase{"SourcePartlyRightAndBottom", 0, 0, 3, 2, 1, 1, {{{0x22, 0x23, o, o}, {o, o, o, o}, {o, o, o, o}}}},
        ClipCase{"SourcePartlyLeftAndTop", 1, 1, 3, 2, -1, -1, {{{o, o, o, o}, {o, o, o, o}, {o, o, 0x11, 0x12}}}},
        ClipCase{"WhollyRightOfTheDestination", 4, 0, 3, 2, 0, 0, {{{o, o, o, o}, {o, o, o, o}, {o, o, o, o}}}},
        ClipCase{"WhollyAboveTheDestination", 0, -2, 3, 2, 0, 0, {{{o, o, o, o}, {o, o, o, o}, {o, o, o, o}}}},
        ClipCase{"SourceWhollyOutside", 0, 0, 3, 2, 3, 0, {{{o, o, o, o}, {o, o, o, o}, {o, o, o, o}}}},
        ClipCase{"NothingWide", 0, 0, 0, 2, 0, 0, {{{o, o, o, o}, {o, o, o, o}, {o, o, o, o}}}}),
    CaseName());

namespace {

// A 2 by 2 masked sprite: the mask's black covers the top left and bottom
// right pixels; the sprite is red and black under the cover, and outside it
// one lit pixel (ORed onto the background) and one black one (no change).
struct MaskedSprite {
    Surface mask = [] {
        Surface s(2, 2, 0xFFFFFF);
        s.setPixel(0, 0, 0x000000);
        s.setPixel(1, 1, 0x000000);
        return s;
    }();
    Surface sprite = [] {
        Surface s(2, 2, 0x000000);
        s.setPixel(0, 0, 0xFF0000);
        s.setPixel(1, 0, 0x00000F);
        return s;
    }();

    void drawOn(Surface& window, int x, int y) const
    {
        tk::BitBlt(window, x, y, mask.width(), mask.height(), mask, 0, 0, tk::SRCAND);
        tk::BitBlt(window, x, y, sprite.width(), sprite.height(), sprite, 0, 0, tk::SRCPAINT);
    }
};

const Grid background{{
    {0x101010, 0x202020, 0x303030, 0x404040},
    {0x505050, 0x606060, 0x707070, 0x808080},
    {0x909090, 0xA0A0A0, 0xB0B0B0, 0xC0C0C0},
}};

}  // namespace

// Under the cover the sprite's own colours show, black included; elsewhere
// the lit pixel is ORed onto the background, which stays as it was.
TEST(BitBltMaskedSprite, ShowsTheSpriteUnderTheCoverAndTheBackgroundAround)
{
    Surface window = surfaceOf(background);

    MaskedSprite{}.drawOn(window, 1, 1);

    const Grid expected{{
        {0x101010, 0x202020, 0x303030, 0x404040},
        {0x505050, 0xFF0000, 0x70707F, 0x808080},
        {0x909090, 0xA0A0A0, 0x000000, 0xC0C0C0},
    }};
    EXPECT_EQ(show(expected), show(gridOf(window)));
}

namespace {

struct Place {
    const char* name;
    int x, y;
    friend void PrintTo(const Place& c, std::ostream* os) { *os << c.name; }
};

class BitBltRedrawTest : public ::testing::TestWithParam<Place> {};

}  // namespace

// The demon timer draws the ship again over itself without clearing; a second
// drawing at the same place must change nothing, also where it is clipped.
TEST_P(BitBltRedrawTest, DrawingTwiceLooksLikeDrawingOnce)
{
    const MaskedSprite sprite;
    const auto [name, x, y] = GetParam();
    Surface once = surfaceOf(background);
    sprite.drawOn(once, x, y);
    Surface twice = surfaceOf(background);
    sprite.drawOn(twice, x, y);
    sprite.drawOn(twice, x, y);

    EXPECT_NE(show(background), show(gridOf(once))) << "the sprite left no mark";
    EXPECT_EQ(show(gridOf(once)), show(gridOf(twice)));
}

INSTANTIATE_TEST_SUITE_P(BitBltMaskedSprite, BitBltRedrawTest,
                         ::testing::Values(Place{"Inside", 1, 1}, Place{"AtTheOrigin", 0, 0},
                                           Place{"PastTheBottomRightCorner", 3, 2}, Place{"PastTheTopLeftCorner", -1, -1},
                                           Place{"PastTheTopEdge", 2, -1}, Place{"PastTheLeftAndBottomEdges", -1, 2}),
                         CaseName());

namespace {

struct RowOp {
    const char* name;
    std::uint32_t rop;
    Colour (*combine)(Colour destination, Colour source);
    friend void PrintTo(const RowOp& c, std::ostream* os) { *os << c.name; }
};

class BitBltWideRows : public ::testing::TestWithParam<RowOp> {};

}  // namespace

// Rows are combined in blocks of several pixels, with the last block of a row
// overlapping the one before it; rows of every width from 1 to past a few
// blocks, at odd offsets, must still come out pixel for pixel.
TEST_P(BitBltWideRows, EveryWidthAndOffsetMatchesPixelByPixel)
{
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    Surface source(80, 5), start(90, 6);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, next() & 0xFFFFFF);
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x)
            start.setPixel(x, y, next() & 0xFFFFFF);

    const RowOp& op = GetParam();
    for (int w = 1; w <= 70; ++w)
        for (int offset : {0, 1, 3, 7}) {
            SCOPED_TRACE("width " + std::to_string(w) + ", offset " + std::to_string(offset));
            Surface actual = start;
            tk::BitBlt(actual, offset + 2, 1, w, 4, source, offset, 1, op.rop);
            int wrong = 0;
            for (int y = 0; y < start.height(); ++y)
                for (int x = 0; x < start.width(); ++x) {
                    const bool inside = x >= offset + 2 && x < offset + 2 + w && y >= 1 && y < 5;
                    const Colour want = inside ? op.combine(start.pixel(x, y), source.pixel(x - 2, y)) : start.pixel(x, y);
                    wrong += actual.pixel(x, y) != want;
                }
            ASSERT_EQ(wrong, 0);
        }
}

INSTANTIATE_TEST_SUITE_P(BitBltRasterOps, BitBltWideRows,
                         ::testing::Values(RowOp{"SRCAND", tk::SRCAND, [](Colour d, Colour s) { return d & s; }},
                                           RowOp{"SRCPAINT", tk::SRCPAINT, [](Colour d, Colour s) { return d | s; }},
                                           RowOp{"SRCCOPY", tk::SRCCOPY, [](Colour, Colour s) { return s; }}),
                         CaseName());
