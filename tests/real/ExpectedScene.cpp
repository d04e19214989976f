/*
 * Builds the image a client area should show, the starfield over the back colour plus masked
 * sprites, and counts the screenshot pixels inside a client rectangle that differ from it.
 */
#include "ExpectedScene.h"

#include "toolkit/BitBlt.h"

ExpectedScene::ExpectedScene(int width, int height, tk::Colour backColour) : scene_(width, height, backColour)
{
    scene_.draw(tk::Surface::fromPicture("starfield.bmp"), 0, 0);
}

void ExpectedScene::drawSprite(const std::string& maskPicture, const std::string& spritePicture, int x, int y)
{
    const tk::Surface mask = tk::Surface::fromPicture(maskPicture);
    const tk::Surface sprite = tk::Surface::fromPicture(spritePicture);
    tk::BitBlt(scene_, x, y, mask.width(), mask.height(), mask, 0, 0, tk::SRCAND);
    tk::BitBlt(scene_, x, y, sprite.width(), sprite.height(), sprite, 0, 0, tk::SRCPAINT);
}

int ExpectedScene::differences(const QImage& screen, QPoint origin, const QRect& area) const
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            // A point that falls off the screenshot counts as a difference, and the screenshot
            // pixel's top byte is masked off before it is compared.
            if (!screen.valid(at) || (screen.pixel(at) & 0xFFFFFF) != scene_.pixel(x, y))
                ++count;
        }
    return count;
}
