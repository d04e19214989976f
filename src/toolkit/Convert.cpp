/*
 * Formats 16-bit numbers as text and rounds floats with nearbyint, under the current rounding
 * mode.
 */
#include "toolkit/Convert.h"

#include <cmath>

namespace tk {

std::string decimalText(std::int16_t value)
{
    return std::to_string(value);
}

std::int32_t toInt32(float value)
{
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace tk
