#pragma once

#include "toolkit/Surface.h"

#include <cstdint>

namespace tk {

// Raster operations of the copy: the destination pixel becomes
// destination AND source, destination OR source, or source.
inline constexpr std::uint32_t SRCAND = 0x008800C6;
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086;
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Copies the width by height rectangle at (sourceX, sourceY) of source onto
// destination at (x, y), pixel by pixel with the raster operation. Pixels that
// fall outside either surface are left out. Returns nonzero when it copied.
std::int32_t BitBlt(Surface& destination, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, const Surface& source, std::int32_t sourceX,
                    std::int32_t sourceY, std::uint32_t rop);

}  // namespace tk
