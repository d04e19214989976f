/*
 * Flag bits for sound playing; both backends shown test only SND_LOOP.
 */
#pragma once

#include <cstdint>

namespace tk {

inline constexpr std::uint32_t SND_ASYNC = 0x1;
inline constexpr std::uint32_t SND_NODEFAULT = 0x2;
inline constexpr std::uint32_t SND_LOOP = 0x8;

}  // namespace tk
