#pragma once

#include "toolkit/Surface.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>

// The play window's pixels as the player should see them, worked out pixel by
// pixel from the program's own pictures rather than with the game's drawing.
class ExpectedScreen {
public:
    // The starfield at its own size from the top left, the back colour where
    // it does not reach; by default the play window's client area.
    explicit ExpectedScreen(int width = 449, int height = 462, tk::Colour backColour = 0x000000);

    // A sprite drawn at (x, y): under the mask's black only the sprite shows;
    // under its white the sprite lights up what lies beneath.
    ExpectedScreen& with(const std::string& sprite, int x, int y);

    const tk::Surface& pixels() const { return pixels_; }

    // How many pixels of `area` (client pixels) differ on a screenshot that
    // has the client area's top left corner at `origin`.
    int differences(const QImage& screen, QPoint origin, const QRect& area) const;

private:
    tk::Surface pixels_;
};

// Fails with the first few pixels that differ.
void expectSamePixels(const tk::Surface& actual, const tk::Surface& expected);
