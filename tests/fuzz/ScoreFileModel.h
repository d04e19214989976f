#pragma once

#include "toolkit/Variant.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the fuzz targets know of score.sys, worked out the plain way on the
// whole content in memory, so that the buffered reader is checked against
// something with no buffer boundaries to get wrong.
namespace scorefile {

// A fuzz input: the first two bytes are the score of a game (little-endian,
// 16-bit signed); the third says how the record lies: its low two bits how
// many links lead from score.sys to it (0: score.sys is the record), the next
// bit whether they name their targets by absolute paths; the rest is the
// record's content. An input shorter than three bytes has no file at all.
struct Input {
    std::int16_t score = 0;
    int links = 0;
    bool absoluteLinks = false;
    std::optional<std::string> file;

    static Input parse(const std::uint8_t* data, std::size_t size);
};

// Lays the record out in dir as input says; false when that fails.
bool lay(const Input& input, const std::string& dir);
// The record's name in dir: score.sys, or the file at the end of the links.
std::string recordName(const Input& input);
// Why dir does not hold exactly the links as laid and the record (bytes, or
// none at all when nullopt); empty when it does.
std::string whyNotLaidOut(const Input& input, const std::string& dir, const std::optional<std::string>& bytes);

// Why record cannot be what a reader takes from bytes; empty when it can.
std::string whyNotTheRecord(const tk::Variant& record, const std::string& bytes);

// Prints the reason with the input's size and aborts: libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& why, const Input& input);

}  // namespace scorefile
