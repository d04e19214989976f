#pragma once

#include <cstdint>

namespace tk {

// The key codes the game's key handlers speak: those of the system the game
// was first written for (Left 37, Right 39, Space 32, Esc 27, letters their
// capital ASCII code). Keys without one give 0.
std::int16_t virtualKeyFromQt(int qtKey);

// The shift state that comes with a key code: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftStateFromQt(int qtModifiers);

}  // namespace tk
