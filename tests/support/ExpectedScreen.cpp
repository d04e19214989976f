/*
 * Builds the expected play-window picture from the program's pictures: the starfield over a back
 * colour, then each with() sprite merged through its mask. differences() counts the pixels of a
 * screenshot region that do not match. expectSamePixels() compares two surfaces under gtest.
 */
#include "support/ExpectedScreen.h"

#include <gtest/gtest.h>

ExpectedScreen::ExpectedScreen(int width, int height, tk::Colour backColour) : pixels_(width, height, backColour)
{
    pixels_.draw(tk::Surface::fromPicture("starfield.bmp"), 0, 0);
}

ExpectedScreen& ExpectedScreen::with(const std::string& sprite, int x, int y)
{
    const tk::Surface mask = tk::Surface::fromPicture(sprite + "-mask.bmp");
    const tk::Surface colours = tk::Surface::fromPicture(sprite + "-sprite.bmp");
    for (int row = 0; row < mask.height(); ++row)
        for (int col = 0; col < mask.width(); ++col) {
            const int px = x + col, py = y + row;
            // Sprite pixels beyond the surface edges are skipped, so a sprite may lie partly off
            // screen.
            if (px < 0 || py < 0 || px >= pixels_.width() || py >= pixels_.height())
                continue;
            // For example, a pixel underneath of 0x707070, a white mask and a sprite pixel of
            // 0x00000F give 0x70707F.
            pixels_.setPixel(px, py, (pixels_.pixel(px, py) & mask.pixel(col, row)) | colours.pixel(col, row));
        }
    return *this;
}

int ExpectedScreen::differences(const QImage& screen, QPoint origin, const QRect& area) const
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            // The screenshot's top byte is masked off before the compare, and a point outside the
            // screenshot counts as a difference. The bounds of area are inclusive.
            if (!screen.valid(at) || (screen.pixel(at) & 0xFFFFFF) != pixels_.pixel(x, y))
                ++count;
        }
    return count;
}

void expectSamePixels(const tk::Surface& actual, const tk::Surface& expected)
{
    // ASSERT_EQ returns from this function on a size mismatch, so the loop below never reads past
    // either surface.
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << actual.pixel(x, y)
                              << ", expected " << expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
}
