#pragma once

#include "IndexedCanvas.h"
#include "Rgb.h"
#include "RgbCanvas.h"

#include <cstdint>
#include <span>
#include <vector>

// Writes uncompressed Windows bitmaps byte by byte. Qt cannot write 4-bit
// bitmaps at all, and writing the headers ourselves keeps every byte fixed,
// so the committed files can be checked against a fresh drawing.
class BmpWriter {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::uint32_t FileHeaderSize = 14;
    static constexpr std::uint32_t InfoHeaderSize = 40;

    // A paletted bitmap of 1, 4 or 8 bits per pixel; the palette is written
    // whole, one RGBQUAD per colour.
    static Bytes indexed(const IndexedCanvas& picture, std::span<const Rgb> palette, int bitsPerPixel);
    static Bytes trueColour(const RgbCanvas& picture);

    // The pieces the icon writer shares.
    static void appendU16(Bytes& out, std::uint16_t value);
    static void appendU32(Bytes& out, std::uint32_t value);
    static void appendInfoHeader(Bytes& out, int width, int height, int bitsPerPixel,
                                 std::uint32_t imageSize, std::uint32_t coloursUsed);
    static void appendPalette(Bytes& out, std::span<const Rgb> palette);
    // Rows bottom first, each padded to a whole number of 32-bit words.
    static Bytes packRows(const IndexedCanvas& picture, int bitsPerPixel);
    static std::uint32_t rowStride(int width, int bitsPerPixel);
};
