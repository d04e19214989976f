// The committed pictures, read straight from their files: the headers the
// game's bitmap loading relies on, the palettes, and how each mask covers
// its sprite, which decides what the masked drawing shows.

#include "support/CaseName.h"
#include "support/Files.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compared field by field; the defaulted ordering, r then g then b, lets colours go into a
// std::set.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

const std::array<Rgb, 16> Vga = {{{0, 0, 0},
                                  {128, 0, 0},
                                  {0, 128, 0},
                                  {128, 128, 0},
                                  {0, 0, 128},
                                  {128, 0, 128},
                                  {0, 128, 128},
                                  {192, 192, 192},
                                  {128, 128, 128},
                                  {255, 0, 0},
                                  {0, 255, 0},
                                  {255, 255, 0},
                                  {0, 0, 255},
                                  {255, 0, 255},
                                  {0, 255, 255},
                                  {255, 255, 255}}};
// The two-entry palette every mask must carry: black at index 0, white at index 1.
const std::vector<Rgb> MaskPalette = {{0, 0, 0}, {255, 255, 255}};

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Silver{192, 192, 192};
constexpr Rgb Grey{128, 128, 128};
constexpr Rgb Maroon{128, 0, 0};
constexpr Rgb Navy{0, 0, 128};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Olive{128, 128, 0};

// The folder is the compile-time macro VORLUX_ASSETS_DIR, joined to the name with a slash.
std::string assetPath(const std::string& name)
{
    return std::string(VORLUX_ASSETS_DIR) + "/" + name;
}

Bytes readFile(const std::string& name)
{
    // A file that cannot be read gives an empty buffer rather than failing here, and the size
    // checks in the tests then report it as missing or truncated.
    const std::string bytes = readBytes(assetPath(name)).value_or(std::string());
    return Bytes(bytes.begin(), bytes.end());
}

std::uint32_t u16(const Bytes& b, std::size_t at)
{
    // Little-endian: the byte at `at` is the low one. at() throws on a read past the end, so a
    // short file fails its test instead of reading beyond the buffer.
    return b.at(at) | (b.at(at + 1) << 8);
}

std::uint32_t u32(const Bytes& b, std::size_t at)
{
    // Two little-endian halves with the second shifted up 16 bits, so the bytes 01 02 03 04 read
    // as 0x04030201.
    return u16(b, at) | (u16(b, at + 2) << 16);
}

std::int32_t s32(const Bytes& b, std::size_t at)
{
    // Reinterprets the unsigned bits, so a stored value with the top bit set comes out negative.
    return static_cast<std::int32_t>(u32(b, at));
}

std::size_t stride(int width, int bitsPerPixel)
{
    // Each row is padded to whole 32-bit words. At 4 bits, width 50 is 200 bits, (200 + 31) / 32 =
    // 7 words, 28 bytes. At 24 bits, width 581 is 13944 bits, 436 words, 1744 bytes, one byte more
    // than the 1743 the pixels use.
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// A BITMAPINFOHEADER and what follows it, as the bytes say.
struct Dib {
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0; // as stored: positive means bottom row first
    int planes = 0;
    int bitsPerPixel = 0;
    // Starts as all ones, so a Dib whose header was never read does not pass the check for
    // compression 0.
    std::uint32_t compression = 0xffffffff;
    std::uint32_t coloursUsed = 0;
    std::vector<Rgb> palette;
    std::size_t pixelsAt = 0; // offset of the pixel rows in the buffer
};

// Header fields sit at fixed offsets from `at`. The palette starts headerSize bytes later, in
// four-byte entries stored blue, green, red, then one unused byte. The caller fixes how many
// entries are read, so a wrong coloursUsed in the file is caught by comparison rather than
// changing what is read.
Dib readDib(const Bytes& b, std::size_t at, std::size_t paletteEntries)
{
    Dib d;
    d.headerSize = u32(b, at);
    d.width = s32(b, at + 4);
    d.height = s32(b, at + 8);
    d.planes = static_cast<int>(u16(b, at + 12));
    d.bitsPerPixel = static_cast<int>(u16(b, at + 14));
    d.compression = u32(b, at + 16);
    // Offset 32 of the header is the colours-used count; offsets 20 to 31 are not read.
    d.coloursUsed = u32(b, at + 32);
    const std::size_t paletteAt = at + d.headerSize;
    for (std::size_t i = 0; i < paletteEntries; ++i) {
        const std::size_t e = paletteAt + 4 * i;
        d.palette.push_back({b.at(e + 2), b.at(e + 1), b.at(e)});
    }
    // Pixel rows are taken to follow the palette directly; the format test checks the file's own
    // pixel offset against this.
    d.pixelsAt = paletteAt + 4 * paletteEntries;
    return d;
}

// The palette index (or packed 0xRRGGBB for 24 bits) of pixel (x, y), y
// counted from the top, in rows stored bottom first.
std::uint32_t rawPixel(const Bytes& b, std::size_t pixelsAt, int width, int height, int bitsPerPixel, int x, int y)
{
    // y is flipped because the first stored row is the bottom one: with height 85, y 0 reads
    // stored row 84.
    const std::size_t row = pixelsAt + stride(width, bitsPerPixel) * static_cast<std::size_t>(height - 1 - y);
    if (bitsPerPixel == 24) {
        const std::size_t p = row + 3 * static_cast<std::size_t>(x);
        // Stored blue, green, red; packed here as 0xRRGGBB.
        return (b.at(p + 2) << 16) | (b.at(p + 1) << 8) | b.at(p);
    }
    // Pixels are packed from the high bits. At 4 bits, x 0 is the high nibble (shift 4) and x 1
    // the low nibble (shift 0); at 1 bit, x 0 is bit 7.
    const int perByte = 8 / bitsPerPixel;
    const std::uint8_t byte = b.at(row + static_cast<std::size_t>(x / perByte));
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);
    return (byte >> shift) & ((1u << bitsPerPixel) - 1);
}

struct Bitmap {
    Bytes bytes;
    Dib dib;

    int width() const { return dib.width; }
    int height() const { return dib.height; }
    std::uint32_t index(int x, int y) const
    {
        return rawPixel(bytes, dib.pixelsAt, dib.width, dib.height, dib.bitsPerPixel, x, y);
    }
    Rgb colour(int x, int y) const
    {
        const std::uint32_t v = index(x, y);
        if (dib.bitsPerPixel == 24)
            return {int(v >> 16), int((v >> 8) & 0xff), int(v & 0xff)};
        // Looked up in the palette; at() throws on an index past its end.
        return dib.palette.at(v);
    }
};

Bitmap readBitmap(const std::string& name)
{
    Bitmap bmp;
    bmp.bytes = readFile(name);
    // Shorter than the 14-byte file header plus the 40-byte info header: the Dib is left at its
    // defaults, which the tests then reject.
    if (bmp.bytes.size() < 54)
        return bmp;
    const int bits = static_cast<int>(u16(bmp.bytes, 28));
    // Only paletted images read a palette, sized by the colours-used field at file offset 46 (14 +
    // 32); a 24-bit image gets none.
    const std::size_t entries = bits <= 8 ? u32(bmp.bytes, 46) : 0;
    // The info header begins right after the 14-byte file header.
    bmp.dib = readDib(bmp.bytes, 14, entries);
    return bmp;
}

// ---------------------------------------------------------------------------
// Formats of the seven bitmaps.

enum class PaletteKind { None, Vga, Mask };

// The expected shape of one picture; PrintTo puts its file name in the test output.
struct BitmapFormat {
    const char* name;  // the file's
    int width;
    int height;
    int bitsPerPixel;
    PaletteKind palette;
    friend void PrintTo(const BitmapFormat& f, std::ostream* os) { *os << f.name; }
};

const BitmapFormat kBitmaps[] = {
    {"starfield.bmp", 581, 459, 24, PaletteKind::None}, {"ship-sprite.bmp", 50, 85, 4, PaletteKind::Vga},
    {"ship-mask.bmp", 50, 85, 1, PaletteKind::Mask},    {"demon-sprite.bmp", 50, 50, 4, PaletteKind::Vga},
    {"demon-mask.bmp", 50, 50, 1, PaletteKind::Mask},   {"bullet-sprite.bmp", 50, 130, 4, PaletteKind::Vga},
    {"bullet-mask.bmp", 50, 130, 1, PaletteKind::Mask},
};

class BitmapFormatTest : public testing::TestWithParam<BitmapFormat> {};

TEST_P(BitmapFormatTest, IsAnUncompressedWindowsBitmapOfTheRightShape)
{
    const BitmapFormat& want = GetParam();
    const Bitmap bmp = readBitmap(want.name);
    const Bytes& b = bmp.bytes;
    ASSERT_GE(b.size(), 54u) << "missing or truncated";

    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // The size field at offset 2 must equal the number of bytes actually read.
    EXPECT_EQ(u32(b, 2), b.size()) << "file size field";
    EXPECT_EQ(bmp.dib.headerSize, 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(bmp.dib.width, want.width);
    EXPECT_EQ(bmp.dib.height, want.height) << "positive height: rows stored bottom first";
    EXPECT_EQ(bmp.dib.planes, 1);
    EXPECT_EQ(bmp.dib.bitsPerPixel, want.bitsPerPixel);
    EXPECT_EQ(bmp.dib.compression, 0u) << "BI_RGB";

    // 16 entries for a sprite, 2 for a mask, none for the 24-bit starfield.
    const std::size_t entries = want.palette == PaletteKind::Vga ? 16 : want.palette == PaletteKind::Mask ? 2 : 0;
    EXPECT_EQ(bmp.dib.coloursUsed, entries);
    // Offset 10 holds where the pixels start: 14 + 40 + 64 = 118 for a sprite, 14 + 40 + 8 = 62
    // for a mask, 54 for the starfield.
    EXPECT_EQ(u32(b, 10), 14 + 40 + 4 * entries) << "pixel rows follow the palette";
    // For the 50 by 85 ship sprite at 4 bits: 118 + 28 × 85 = 2498 bytes.
    EXPECT_EQ(b.size(), 14 + 40 + 4 * entries + stride(want.width, want.bitsPerPixel) * want.height)
        << "rows padded to whole 32-bit words, nothing after them";
    if (want.palette == PaletteKind::Vga) {
        EXPECT_EQ(bmp.dib.palette, std::vector<Rgb>(Vga.begin(), Vga.end()));
    }
    if (want.palette == PaletteKind::Mask) {
        EXPECT_EQ(bmp.dib.palette, MaskPalette);
    }
    // Every index must fit the palette, or colour() would throw when later tests read the pixel.
    if (want.bitsPerPixel < 24) {
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                ASSERT_LT(bmp.index(x, y), entries) << "index beyond the palette at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BitmapFormatTest, testing::ValuesIn(kBitmaps), CaseName());

// ---------------------------------------------------------------------------
// The three sprite and mask pairs.

struct PairCase {
    const char* name;
    const char* sprite;
    const char* mask;
    int covered;          // mask pixels that are black
    int blackCovered;     // ... of which the sprite is black
    int litOutside;       // lit sprite pixels where the mask is white
    std::set<Rgb> colours; // the sprite's colours besides black
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

class SpritePairTest : public testing::TestWithParam<PairCase> {};

// One pass over every pixel tallies how mask and sprite agree. A black mask pixel counts as
// covered; a non-black sprite pixel under a white mask counts as lit outside.
TEST_P(SpritePairTest, MaskCoversTheSpriteAsTheDrawingNeeds)
{
    const PairCase& want = GetParam();
    const Bitmap sprite = readBitmap(want.sprite);
    const Bitmap mask = readBitmap(want.mask);
    ASSERT_EQ(sprite.dib.palette.size(), 16u);
    ASSERT_EQ(mask.dib.palette, MaskPalette);
    ASSERT_EQ(sprite.width(), mask.width());
    ASSERT_EQ(sprite.height(), mask.height());

    int covered = 0, blackCovered = 0, litOutside = 0;
    std::set<Rgb> colours;
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            const Rgb c = sprite.colour(x, y);
            const bool black = c == Black;
            // Black is left out of the set, matching the expected colours, which exclude it.
            if (!black)
                colours.insert(c);
            if (mask.colour(x, y) == Black) {
                ++covered;
                // A covered pixel always adds to covered, and to blackCovered only where the
                // sprite is black too.
                blackCovered += black ? 1 : 0;
            } else if (!black) {
                ++litOutside;
            }
        }
    EXPECT_EQ(covered, want.covered);
    EXPECT_EQ(blackCovered, want.blackCovered);
    EXPECT_EQ(litOutside, want.litOutside);
    EXPECT_EQ(colours, want.colours);
}

// For example, the demon's mask covers 1474 pixels, and none of its lit pixels lie outside the
// mask.
INSTANTIATE_TEST_SUITE_P(Pictures, SpritePairTest,
                         testing::Values(PairCase{"ship", "ship-sprite.bmp", "ship-mask.bmp", 1107, 0, 497,
                                                  {White, Silver, Grey, Maroon, Navy, Blue}},
                                         PairCase{"demon", "demon-sprite.bmp", "demon-mask.bmp", 1474, 352, 0,
                                                  {Red, Green, Blue}},
                                         PairCase{"bullet", "bullet-sprite.bmp", "bullet-mask.bmp", 3854, 28, 15,
                                                  {Yellow, White, Silver, Olive, Grey, Maroon}}),
                         CaseName());

TEST(ShipPicture, LeavesItsTopAndBottomSixRowsBlack)
{
    const Bitmap ship = readBitmap("ship-sprite.bmp");
    ASSERT_EQ(ship.height(), 85);
    // The top six and bottom six of the 85 rows; every pixel in them must read black.
    for (int y : {0, 1, 2, 3, 4, 5, 79, 80, 81, 82, 83, 84})
        for (int x = 0; x < ship.width(); ++x)
            ASSERT_EQ(ship.colour(x, y), Black) << x << "," << y;
}

TEST(ShipPicture, OrsOnlyItsDarkRedAndGreyOverTheSky)
{
    const Bitmap ship = readBitmap("ship-sprite.bmp");
    const Bitmap mask = readBitmap("ship-mask.bmp");
    std::set<Rgb> outside;
    for (int y = 0; y < ship.height(); ++y)
        for (int x = 0; x < ship.width(); ++x)
            if (mask.colour(x, y) == White && ship.colour(x, y) != Black)
                outside.insert(ship.colour(x, y));
    // Only lit sprite pixels under a white mask pixel are collected, by colour; exactly these two
    // colours may appear.
    EXPECT_EQ(outside, (std::set<Rgb>{Maroon, Grey}));
}

TEST(BulletPicture, OrsAnElevenPixelYellowStrokeAndFourSinglePixels)
{
    const Bitmap bullet = readBitmap("bullet-sprite.bmp");
    const Bitmap mask = readBitmap("bullet-mask.bmp");
    auto litOutside = [&](int x, int y) {
        // False off the image, so the neighbour search below can step past the edges without
        // bounds checks of its own.
        return x >= 0 && y >= 0 && x < bullet.width() && y < bullet.height() && mask.colour(x, y) == White
            && bullet.colour(x, y) != Black;
    };
    // Group the lit pixels outside the mask into 8-connected runs.
    std::vector<std::vector<std::pair<int, int>>> groups;
    std::set<std::pair<int, int>> seen;
    for (int y = 0; y < bullet.height(); ++y)
        for (int x = 0; x < bullet.width(); ++x) {
            // Each lit pixel not yet seen starts a new group; pixels already seen belong to an
            // earlier group.
            if (!litOutside(x, y) || seen.contains({x, y}))
                continue;
            std::vector<std::pair<int, int>> group, todo{{x, y}};
            seen.insert({x, y});
            // Depth-first fill with an explicit stack over all eight neighbours. A pixel is marked
            // seen when it is pushed, so each pixel joins exactly one group and is pushed once.
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                group.push_back({px, py});
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (litOutside(px + dx, py + dy) && seen.insert({px + dx, py + dy}).second)
                            todo.push_back({px + dx, py + dy});
            }
            groups.push_back(group);
        }
    // Largest first, so the stroke is groups[0]; the order among the single pixels does not matter
    // to the checks below.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    ASSERT_EQ(groups.size(), 5u);
    ASSERT_EQ(groups[0].size(), 11u);
    for (std::size_t i = 1; i < groups.size(); ++i)
        EXPECT_EQ(groups[i].size(), 1u);

    // The stroke is yellow and runs down beside the trail's left edge.
    int top = bullet.height(), bottom = -1;
    for (const auto& [x, y] : groups[0]) {
        EXPECT_EQ(bullet.colour(x, y), Yellow);
        // Left half: with width 50, x must be below 25.
        EXPECT_LT(x, bullet.width() / 2);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Eleven connected pixels spanning eleven rows must hold exactly one pixel in each row.
    EXPECT_EQ(bottom - top + 1, 11) << "one pixel a row";
    bool besideTrail = false;
    // Beside the trail means a black mask pixel within three columns to the right of some stroke
    // pixel; the bound on x + dx keeps the look inside the image.
    for (const auto& [x, y] : groups[0])
        for (int dx = 1; dx <= 3 && x + dx < bullet.width(); ++dx)
            besideTrail = besideTrail || mask.colour(x + dx, y) == Black;
    EXPECT_TRUE(besideTrail);
}

TEST(BulletPicture, TrailReachesTheBottomEdge)
{
    const Bitmap mask = readBitmap("bullet-mask.bmp");
    int bottomRowCovered = 0;
    for (int x = 0; x < mask.width(); ++x)
        bottomRowCovered += mask.colour(x, mask.height() - 1) == Black ? 1 : 0;
    EXPECT_GT(bottomRowCovered, 0);
}

TEST(Starfield, IsABlackSkyWithWhiteStarsAndVioletGlows)
{
    const Bitmap sky = readBitmap("starfield.bmp");
    ASSERT_EQ(sky.dib.bitsPerPixel, 24);
    int dark = 0, white = 0, violet = 0;
    for (int y = 0; y < sky.height(); ++y)
        for (int x = 0; x < sky.width(); ++x) {
            const Rgb c = sky.colour(x, y);
            // Dark allows up to 15 in each channel. Violet needs blue of at least 60, red at least
            // 20 above green, and blue above red: (100, 40, 140) counts, while (40, 40, 140) does
            // not.
            dark += c.r < 16 && c.g < 16 && c.b < 16 ? 1 : 0;
            white += c == White ? 1 : 0;
            violet += c.b >= 60 && c.r >= c.g + 20 && c.b > c.r ? 1 : 0;
        }
    const int all = sky.width() * sky.height();
    // At 581 × 459 = 266679 pixels, more than 133339 must be dark and more than 5333 violet.
    EXPECT_GT(dark, all / 2) << "mostly black sky";
    EXPECT_GT(white, 50) << "white stars";
    EXPECT_GT(violet, all / 50) << "violet glows";
}

// ---------------------------------------------------------------------------
// The window icon.

struct IconEntry {
    int size;
    Dib dib;
    Bytes bytes; // the whole file, which dib's offsets refer to
    // Offset of the AND mask, which follows the colour rows.
    std::size_t andAt = 0;

    // The image is square, with 4-bit colour rows and 1-bit mask rows, each padded on its own.
    std::uint32_t index(int x, int y) const { return rawPixel(bytes, dib.pixelsAt, size, size, 4, x, y); }
    // A set mask bit marks a transparent pixel.
    bool transparent(int x, int y) const { return rawPixel(bytes, andAt, size, size, 1, x, y) != 0; }
};

// Each directory entry is 16 bytes, after the 6-byte header. Its first byte gives the size, and
// bytes 12 to 15 give where the image header starts. Each entry holds its own copy of the whole
// file, so its offsets stay usable on their own.
std::vector<IconEntry> readIcon(const Bytes& b)
{
    std::vector<IconEntry> entries;
    const int count = static_cast<int>(u16(b, 4));
    for (int i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16 * static_cast<std::size_t>(i);
        IconEntry entry;
        entry.size = b.at(e);
        entry.bytes = b;
        entry.dib = readDib(b, u32(b, e + 12), 16);
        // The mask starts after `size` colour rows: for 32 pixels, 16 bytes a row, so 512 bytes
        // later.
        entry.andAt = entry.dib.pixelsAt + stride(entry.size, 4) * entry.size;
        entries.push_back(entry);
    }
    return entries;
}

TEST(WindowIcon, HoldsA32And16PixelImageOf16ColoursWithAndMasks)
{
    const Bytes b = readFile("vorlux.ico");
    // The header and both 16-byte directory entries must be present before any of them is read.
    ASSERT_GE(b.size(), 6u + 2 * 16);
    EXPECT_EQ(u16(b, 0), 0u);
    EXPECT_EQ(u16(b, 2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(u16(b, 4), 2u);

    std::size_t expectedOffset = 6 + 2 * 16;
    const int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        const std::size_t e = 6 + 16 * static_cast<std::size_t>(i);
        const int size = sizes[i];
        EXPECT_EQ(b[e], size);
        EXPECT_EQ(b[e + 1], size);
        EXPECT_EQ(b[e + 2], 16) << "colour count";
        EXPECT_EQ(u16(b, e + 4), 1u) << "planes";
        EXPECT_EQ(u16(b, e + 6), 4u) << "bits per pixel";
        // A 40-byte header, 64 bytes of palette, then the colour and mask rows: 40 + 64 + 512 +
        // 128 = 744 bytes at 32 pixels, and 40 + 64 + 128 + 64 = 296 at 16.
        const std::size_t bitmapSize = 40 + 64 + stride(size, 4) * size + stride(size, 1) * size;
        EXPECT_EQ(u32(b, e + 8), bitmapSize) << "colour rows, then the AND mask";
        // The images are packed back to back after the 38-byte directory: the first at 38, the
        // second at 782, and the file ends at 1078.
        EXPECT_EQ(u32(b, e + 12), expectedOffset);
        expectedOffset += bitmapSize;

        const Dib dib = readDib(b, u32(b, e + 12), 16);
        EXPECT_EQ(dib.headerSize, 40u);
        EXPECT_EQ(dib.width, size);
        EXPECT_EQ(dib.height, 2 * size) << "an icon's height counts the colour rows and the mask rows";
        EXPECT_EQ(dib.bitsPerPixel, 4);
        EXPECT_EQ(dib.compression, 0u);
        EXPECT_EQ(dib.palette, std::vector<Rgb>(Vga.begin(), Vga.end()));
    }
    EXPECT_EQ(b.size(), expectedOffset);
}

TEST(WindowIcon, ShowsAWhiteShuttleWithADarkRedArchAndABlueWindowOverATransparentGround)
{
    for (const IconEntry& icon : readIcon(readFile("vorlux.ico"))) {
        SCOPED_TRACE(icon.size);
        int transparent = 0;
        std::set<Rgb> opaque;
        for (int y = 0; y < icon.size; ++y)
            for (int x = 0; x < icon.size; ++x) {
                if (icon.transparent(x, y)) {
                    ++transparent;
                    // Windows XORs these over the desktop: anything but black tints it.
                    EXPECT_EQ(icon.index(x, y), 0u) << x << "," << y;
                } else {
                    // Opaque pixels are gathered by palette colour; at() throws on an index past
                    // the 16 entries.
                    opaque.insert(Vga.at(icon.index(x, y)));
                }
            }
        // Between a quarter and three quarters transparent: at 32 pixels, more than 256 and fewer
        // than 768 of the 1024.
        EXPECT_GT(transparent, icon.size * icon.size / 4);
        EXPECT_LT(transparent, icon.size * icon.size * 3 / 4);
        for (const Rgb& c : {White, Maroon, Blue})
            EXPECT_TRUE(opaque.contains(c)) << c.r << "," << c.g << "," << c.b;
        // The topmost opaque pixels are the arch's dark red.
        for (int y = 0; y < icon.size; ++y) {
            bool any = false;
            for (int x = 0; x < icon.size; ++x)
                if (!icon.transparent(x, y)) {
                    any = true;
                    EXPECT_EQ(Vga.at(icon.index(x, y)), Maroon) << x << "," << y;
                }
            // Only the first row holding an opaque pixel is checked.
            if (any)
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// Qt reads every file, and sees the same pixels our own reading does.

QRgb toQRgb(const Rgb& c)
{
    // qRgb gives full alpha, matching the alpha forced on in the comparison below.
    return qRgb(c.r, c.g, c.b);
}

class QtLoadTest : public testing::TestWithParam<BitmapFormat> {};

TEST_P(QtLoadTest, QImageLoadsTheBitmapWithTheSamePixels)
{
    const Bitmap bmp = readBitmap(GetParam().name);
    const QImage image(QString::fromStdString(assetPath(GetParam().name)));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), bmp.width());
    ASSERT_EQ(image.height(), bmp.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) | 0xff000000u, toQRgb(bmp.colour(x, y))) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Pictures, QtLoadTest, testing::ValuesIn(kBitmaps), CaseName());

TEST(WindowIcon, QImageReaderLoadsBothImagesWithTheirTransparency)
{
    const std::vector<IconEntry> icons = readIcon(readFile("vorlux.ico"));
    QImageReader reader(QString::fromStdString(assetPath("vorlux.ico")));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    ASSERT_EQ(reader.imageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        const IconEntry& icon = icons.at(static_cast<std::size_t>(i));
        ASSERT_EQ(image.width(), icon.size);
        ASSERT_EQ(image.height(), icon.size);
        for (int y = 0; y < icon.size; ++y)
            for (int x = 0; x < icon.size; ++x) {
                const QRgb p = image.pixel(x, y);
                if (icon.transparent(x, y)) {
                    // A masked pixel must load fully transparent; an unmasked one must load fully
                    // opaque, in the palette colour that our own reading gives.
                    ASSERT_EQ(qAlpha(p), 0) << x << "," << y;
                } else {
                    ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
                    ASSERT_EQ(p, toQRgb(Vga.at(icon.index(x, y)))) << x << "," << y;
                }
            }
    }
}

} // namespace
