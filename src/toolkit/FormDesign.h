#pragma once

#include "toolkit/Geometry.h"

#include <string>

namespace tk {

// How a window looks when it is loaded. Every window of the game has a fixed
// single border the user cannot drag, a close box and no maximise box.
struct FormDesign {
    std::string caption;
    Rect client;  // the client area's place on the screen and its size, in pixels
    Colour backColour = 0xC0C0C0;
    // For text and lines drawn on the window itself; its labels carry their own.
    Colour foreColour = 0x000000;
    std::string picture;  // background, drawn at its own size from the top left
    std::string icon;     // empty: the program's icon
    bool minimizeBox = true;
};

}  // namespace tk
