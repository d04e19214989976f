#pragma once

#include <cstdint>

// One 24-bit colour, in the order people write colours rather than the
// blue-first order that bitmap files store them in.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};
