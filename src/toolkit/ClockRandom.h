#pragma once

#include <cstdint>
#include <random>

namespace tk {

// The random source: reseeded from the system clock, uniform in [0, 1).
class ClockRandom {
public:
    ClockRandom();
    void reseed();
    float next();

private:
    std::mt19937 engine_;
};

}  // namespace tk
