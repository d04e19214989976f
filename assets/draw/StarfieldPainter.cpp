#include "StarfieldPainter.h"

#include "Xorshift.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Glow {
    int x;
    int y;
    int radius;
    int puffs;   // overlapping blobs that give the glow a ragged edge
    int strength; // out of 256
};

struct BrightStar {
    int x;
    int y;
    int arm; // length of each glint arm in pixels
};

// Placed by hand so the glows and glints sit in the part of the picture the
// play window shows (its left 449 columns) and stay clear of the score.
constexpr Glow Glows[] = {
    {95, 120, 70, 16, 150},
    {330, 300, 85, 20, 130},
    {200, 410, 50, 12, 110},
    {400, 70, 45, 10, 100},
    {520, 240, 60, 12, 120},
    {40, 330, 40, 8, 90},
};

constexpr BrightStar BrightStars[] = {
    {72, 64, 9}, {286, 152, 12}, {170, 268, 8}, {418, 236, 10}, {58, 414, 7}, {352, 392, 9}, {500, 110, 8},
};

constexpr Rgb Violet{120, 40, 170};

std::uint8_t scaled(std::uint8_t channel, std::int64_t numerator, std::int64_t denominator)
{
    return static_cast<std::uint8_t>(std::min<std::int64_t>(255, channel * numerator / denominator));
}

// A soft round blob whose light falls off as (1 - d²/r²)², reaching zero
// smoothly at its rim.
void addBlob(RgbCanvas& sky, int cx, int cy, int radius, int strength, Rgb colour)
{
    const std::int64_t r2 = std::int64_t{radius} * radius;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const std::int64_t d2 = std::int64_t{x - cx} * (x - cx) + std::int64_t{y - cy} * (y - cy);
            if (d2 >= r2)
                continue;
            const std::int64_t t = r2 - d2;
            const std::int64_t numerator = t * t * strength;
            const std::int64_t denominator = r2 * r2 * 256;
            sky.add(x, y, {scaled(colour.r, numerator, denominator), scaled(colour.g, numerator, denominator),
                           scaled(colour.b, numerator, denominator)});
        }
}

void addGlow(RgbCanvas& sky, const Glow& glow, Xorshift& random)
{
    // A wide faint haze, then puffs that pile up unevenly inside it.
    addBlob(sky, glow.x, glow.y, glow.radius * 3 / 2, glow.strength / 3, Violet);
    for (int i = 0; i < glow.puffs; ++i) {
        const int reach = glow.radius * 3 / 4;
        const int px = glow.x + random.between(-reach, reach);
        const int py = glow.y + random.between(-reach, reach);
        const int r = random.between(glow.radius / 3, glow.radius * 3 / 4);
        addBlob(sky, px, py, r, glow.strength / 4, Violet);
    }
}

Rgb grey(int level)
{
    const auto v = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    return {v, v, v};
}

void addSmallStars(RgbCanvas& sky, Xorshift& random)
{
    for (int i = 0; i < 900; ++i) {
        const int x = random.below(sky.width());
        const int y = random.below(sky.height());
        // Most stars are faint; one in eight is a bright point with a dim cross.
        const int roll = random.below(8);
        const int level = roll == 0 ? 255 : random.between(70, 200);
        sky.add(x, y, grey(level));
        if (roll == 0) {
            const Rgb dim = grey(random.between(60, 110));
            sky.add(x - 1, y, dim);
            sky.add(x + 1, y, dim);
            sky.add(x, y - 1, dim);
            sky.add(x, y + 1, dim);
        }
    }
}

void addBrightStar(RgbCanvas& sky, const BrightStar& star)
{
    addBlob(sky, star.x, star.y, star.arm / 2 + 3, 200, {150, 110, 220});
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            sky.add(star.x + dx, star.y + dy, dx == 0 || dy == 0 ? grey(255) : grey(140));
    // The glint: four arms fading linearly from white at the star.
    for (int step = 2; step <= star.arm; ++step) {
        const Rgb light = grey(255 - (step - 1) * 230 / star.arm);
        sky.add(star.x + step, star.y, light);
        sky.add(star.x - step, star.y, light);
        sky.add(star.x, star.y + step, light);
        sky.add(star.x, star.y - step, light);
    }
}

} // namespace

RgbCanvas StarfieldPainter::paint()
{
    RgbCanvas sky(Width, Height);
    Xorshift random(0x5eed1995u);
    for (const Glow& glow : Glows)
        addGlow(sky, glow, random);
    addSmallStars(sky, random);
    for (const BrightStar& star : BrightStars)
        addBrightStar(sky, star);
    return sky;
}
