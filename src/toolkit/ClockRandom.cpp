#include "toolkit/ClockRandom.h"

#include <chrono>

namespace tk {

ClockRandom::ClockRandom()
{
    reseed();
}

void ClockRandom::reseed()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seed);
}

float ClockRandom::next()
{
    // 24 random bits make every float step in [0, 1) equally likely and can
    // never round up to 1, as a float distribution may.
    return static_cast<float>(engine_() >> 8) * 0x1p-24f;
}

}  // namespace tk
