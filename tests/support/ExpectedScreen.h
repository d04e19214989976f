#pragma once

#include "toolkit/Surface.h"

#include <string>

// The play window's pixels as the player should see them, worked out pixel by
// pixel from the program's own pictures rather than with the game's drawing.
class ExpectedScreen {
public:
    // The starfield at its own size from the top left, black where it does not reach.
    ExpectedScreen();

    // A sprite drawn at (x, y): under the mask's black only the sprite shows;
    // under its white the sprite lights up what lies beneath.
    ExpectedScreen& with(const std::string& sprite, int x, int y);

    const tk::Surface& pixels() const { return pixels_; }

private:
    tk::Surface pixels_;
};

// Fails with the first few pixels that differ.
void expectSamePixels(const tk::Surface& actual, const tk::Surface& expected);
