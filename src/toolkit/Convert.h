#pragma once

#include <cstdint>
#include <string>

namespace tk {

// The digits of a 16-bit number, a minus sign before them when negative, no blanks.
std::string decimalText(std::int16_t value);

// The nearest 32-bit integer to a single-precision value (halves to even).
std::int32_t toInt32(float value);

}  // namespace tk
