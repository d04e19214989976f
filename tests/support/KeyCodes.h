#pragma once

#include <cstdint>

// The key codes the game's key handlers test, written out here rather than
// taken from the toolkit that translates them.
namespace vk {

inline constexpr std::int16_t kReturn = 13;
inline constexpr std::int16_t kEscape = 27;
inline constexpr std::int16_t kSpace = 32;
inline constexpr std::int16_t kLeft = 37;
inline constexpr std::int16_t kRight = 39;

}  // namespace vk
