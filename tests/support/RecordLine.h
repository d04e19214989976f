#pragma once

#include <cstdlib>
#include <string>

// The line the game writes to score.sys for a record: a space for the sign of
// a number that is not negative, else a minus, then the digits and CR LF
// (" 12\r\n", "-3\r\n").
inline std::string recordLine(int value)
{
    return (value < 0 ? "-" : " ") + std::to_string(std::abs(value)) + "\r\n";
}
