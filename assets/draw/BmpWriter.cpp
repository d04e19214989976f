/*
 * Builds uncompressed Windows bitmap files in memory as little-endian byte vectors. indexed()
 * packs the canvas into padded, bottom-up rows with packRows, then puts the file header, the info
 * header and the palette in front of them. trueColour() writes 24-bit blue-green-red rows straight
 * after the two headers. The header and palette helpers are public statics, so the icon writer can
 * reuse them without a file header.
 */
#include "BmpWriter.h"

#include <stdexcept>

namespace {

// 96 dots per inch, what Windows' own tools put in a bitmap.
constexpr std::uint32_t PixelsPerMetre = 3780;

// Writes the signature, the total file size, zeroed words, and the offset of the pixel data
// counted from the file's first byte.
void appendFileHeader(BmpWriter::Bytes& out, std::uint32_t fileSize, std::uint32_t pixelOffset)
{
    out.push_back('B');
    out.push_back('M');
    BmpWriter::appendU32(out, fileSize);
    BmpWriter::appendU32(out, 0); // two reserved words
    BmpWriter::appendU32(out, pixelOffset);
}

} // namespace

void BmpWriter::appendU16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Writes the least significant byte first, so 0x12345678 goes out as 78 56 34 12.
void BmpWriter::appendU32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
}

std::uint32_t BmpWriter::rowStride(int width, int bitsPerPixel)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel);
    // Rounds the row's bit count up to whole 32-bit words and returns the result in bytes. For
    // example, 50 pixels at 4 bits is 200 bits, (200 + 31) / 32 = 7 words, so 28 bytes; at 24 bits
    // it is 1200 bits, 38 words, 152 bytes.
    return (bits + 31) / 32 * 4;
}

void BmpWriter::appendInfoHeader(Bytes& out, int width, int height, int bitsPerPixel,
                                 std::uint32_t imageSize, std::uint32_t coloursUsed)
{
    appendU32(out, InfoHeaderSize);
    appendU32(out, static_cast<std::uint32_t>(width));
    appendU32(out, static_cast<std::uint32_t>(height)); // positive: bottom row first
    appendU16(out, 1);                                   // planes
    appendU16(out, static_cast<std::uint16_t>(bitsPerPixel));
    appendU32(out, 0); // BI_RGB
    appendU32(out, imageSize);
    appendU32(out, PixelsPerMetre);
    appendU32(out, PixelsPerMetre);
    appendU32(out, coloursUsed);
    appendU32(out, coloursUsed); // every colour matters
}

// Each colour becomes four bytes, blue, green, red and then a zero, so the palette takes 4 bytes
// per entry.
void BmpWriter::appendPalette(Bytes& out, std::span<const Rgb> palette)
{
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
}

BmpWriter::Bytes BmpWriter::packRows(const IndexedCanvas& picture, int bitsPerPixel)
{
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("paletted bitmaps have 1, 4 or 8 bits per pixel");
    const std::uint32_t stride = rowStride(picture.width(), bitsPerPixel);
    // perByte is 8, 2 or 1 pixels per byte, and limit is the largest index the depth holds: 1, 15
    // or 255.
    const int perByte = 8 / bitsPerPixel;
    const int limit = (1 << bitsPerPixel) - 1;
    Bytes out;
    out.reserve(stride * static_cast<std::uint32_t>(picture.height()));
    for (int y = picture.height() - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < picture.width(); ++x) {
            const int index = picture.at(x, y);
            if (index > limit)
                throw std::invalid_argument("palette index too large for the bit depth");
            // The leftmost pixel sits in the most significant bits.
            const int shift = 8 - bitsPerPixel * (x % perByte + 1);
            // At 4 bits, x = 0 shifts by 4 into the high nibble of byte 0 and x = 1 by 0 into its
            // low nibble. At 1 bit, x = 0 lands in bit 7 and x = 7 in bit 0. The zeroed row leaves
            // the padding bytes at 0.
            row[static_cast<std::size_t>(x / perByte)] |= static_cast<std::uint8_t>(index << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

BmpWriter::Bytes BmpWriter::indexed(const IndexedCanvas& picture, std::span<const Rgb> palette, int bitsPerPixel)
{
    // A 4-bit bitmap may carry at most 16 entries; a shorter palette is allowed, and only its
    // entries are written and counted.
    if (palette.size() > (std::size_t{1} << bitsPerPixel))
        throw std::invalid_argument("palette larger than the bit depth allows");
    const Bytes pixels = packRows(picture, bitsPerPixel);
    const std::uint32_t paletteSize = static_cast<std::uint32_t>(palette.size()) * 4;
    // With 16 colours the pixels start at 14 + 40 + 64 = 118 bytes.
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize + paletteSize;
    const std::uint32_t fileSize = offset + static_cast<std::uint32_t>(pixels.size());

    Bytes out;
    out.reserve(fileSize);
    appendFileHeader(out, fileSize, offset);
    appendInfoHeader(out, picture.width(), picture.height(), bitsPerPixel,
                     static_cast<std::uint32_t>(pixels.size()), static_cast<std::uint32_t>(palette.size()));
    appendPalette(out, palette);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

BmpWriter::Bytes BmpWriter::trueColour(const RgbCanvas& picture)
{
    const std::uint32_t stride = rowStride(picture.width(), 24);
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(picture.height());
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize;
    const std::uint32_t fileSize = offset + imageSize;

    Bytes out;
    out.reserve(fileSize);
    appendFileHeader(out, fileSize, offset);
    appendInfoHeader(out, picture.width(), picture.height(), 24, imageSize, 0);
    for (int y = picture.height() - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb c = picture.at(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
            written += 3;
        }
        // Pads each row to the stride with zeros: width 50 writes 150 pixel bytes, then 2 padding
        // bytes to reach 152.
        for (; written < stride; ++written)
            out.push_back(0);
    }
    return out;
}
