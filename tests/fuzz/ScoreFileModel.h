#pragma once

#include "toolkit/Variant.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the fuzz targets know of score.sys, worked out the plain way on the
// whole content in memory, so that the buffered reader is checked against
// something with no buffer boundaries to get wrong.
namespace scorefile {

// A fuzz input: the first two bytes are the score of a game (little-endian,
// 16-bit signed), the rest is the content of score.sys. An input shorter than
// two bytes has no file at all.
struct Input {
    std::int16_t score = 0;
    std::optional<std::string> file;

    static Input parse(const std::uint8_t* data, std::size_t size);
};

// The line the game writes for a score: a space or a minus, the digits, CR LF.
std::string recordLine(std::int16_t score);

// Why record cannot be what a reader takes from bytes; empty when it can.
std::string whyNotTheRecord(const tk::Variant& record, const std::string& bytes);

// Prints the reason with the input's size and aborts: libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& why, const Input& input);

}  // namespace scorefile
