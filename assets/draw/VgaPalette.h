#pragma once

#include "Rgb.h"

#include <array>
#include <cstdint>

// The sixteen colours every 4-bit Windows bitmap of the game uses, in the
// order the VGA hardware numbered them, so that index 0 is black and a
// sprite's empty background ORs onto the window as nothing.
class VgaPalette {
public:
    enum Index : std::uint8_t {
        Black = 0,
        Maroon = 1,
        Green = 2,
        Olive = 3,
        Navy = 4,
        Purple = 5,
        Teal = 6,
        Silver = 7,
        Grey = 8,
        Red = 9,
        Lime = 10,
        Yellow = 11,
        Blue = 12,
        Fuchsia = 13,
        Aqua = 14,
        White = 15,
    };

    static const std::array<Rgb, 16>& colours();

    // Masks are 1-bit pictures: their index 0 covers, index 1 lets through.
    static const std::array<Rgb, 2>& maskColours();
};
