#pragma once

#include <cstdint>

// A small random number generator of our own: the standard library's
// distributions may give other numbers on another compiler, and the
// starfield must come out the same wherever it is drawn.
class Xorshift {
public:
    explicit Xorshift(std::uint32_t seed);

    std::uint32_t next();
    // A whole number from 0 to bound - 1; bound must be positive.
    int below(int bound);
    // A whole number from low to high, both included.
    int between(int low, int high);

private:
    std::uint32_t m_state;
};
