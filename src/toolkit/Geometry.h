/*
 * A pixel rectangle with memberwise equality, and packed RGB colours for designs and labels.
 */
#pragma once

#include <cstdint>

namespace tk {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// 0x00RRGGBB
using Colour = std::uint32_t;

}  // namespace tk
