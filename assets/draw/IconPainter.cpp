/*
 * Turns two hand-drawn character maps into the 32-pixel and 16-pixel icon images. Each string
 * holds the left half of one row. image() looks up each character's palette index and writes it to
 * both that column and its mirror. A '.' also marks the pixel transparent in the mask.
 */
#include "IconPainter.h"

#include "VgaPalette.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Icons are small enough to draw pixel by pixel. Each row is its left half;
// the right half is its mirror image. '.' is transparent, and
// K black, R dark red, G grey, S silver, W white, B blue, N navy.
constexpr std::string_view Large[32] = {
    "................",
    "...............R",
    "..............RR",
    ".............RRW",
    ".............RWW",
    "............RRWW",
    "............RWWW",
    "...........KWWWW",
    "...........KWWBB",
    "........K..KWWBB",
    ".......KWK.KWWWW",
    "......KWWGKKWWWW",
    "......KWWGKKWWWW",
    "......KWWGKKWWWW",
    "......KWWGKKWWWW",
    "......KWWGKKWWWW",
    ".....KKWWGKKWWWW",
    "....KWKWWGKKWWWW",
    "...KWWKWWGKKWWWW",
    "..KWWWKWWGKKWWWW",
    ".KWWWWKWWGKKWWWW",
    "KWWWWWKWWGKKWWWW",
    "KWWWWWKWWGKKWWWW",
    "KGGGGGKWWGKKWWWW",
    "KKKKKKKWWGKKWWWW",
    "......KWWGKKWWWW",
    "......KKKKKKKKKK",
    "......KSSSK.SS.S",
    "......KNNNK.NN.N",
    "......KKKKK.KK.K",
    "................",
    "................",
};

constexpr std::string_view Small[16] = {
    ".......R",
    "......RR",
    ".....RWW",
    ".....RWB",
    "..K..KWW",
    ".KWK.KWW",
    ".KWGKKWW",
    ".KWGKKWW",
    "KKWGKKWW",
    "KWWGKKWW",
    "KGGGKKWW",
    "KKKKKKKK",
    ".KSK.SS.",
    ".KNK.NN.",
    ".KKK.KK.",
    "........",
};

// '.' maps to black because the icon writer rejects transparent pixels of any other colour; an
// unknown letter throws.
std::uint8_t paletteIndex(char c)
{
    switch (c) {
    case '.':
    case 'K':
        return VgaPalette::Black;
    case 'R':
        return VgaPalette::Maroon;
    case 'G':
        return VgaPalette::Grey;
    case 'S':
        return VgaPalette::Silver;
    case 'W':
        return VgaPalette::White;
    case 'B':
        return VgaPalette::Blue;
    case 'N':
        return VgaPalette::Navy;
    default:
        throw std::invalid_argument(std::string("unknown icon colour '") + c + "'");
    }
}

template <std::size_t N>
IcoWriter::Image image(const std::string_view (&rows)[N])
{
    constexpr int Size = static_cast<int>(N);
    // Starts fully transparent and black, but every pixel is overwritten below, since each half
    // row covers Size / 2 columns and their mirrors.
    IcoWriter::Image out{IndexedCanvas(Size, Size, VgaPalette::Black), IndexedCanvas(Size, Size, 1)};
    for (int y = 0; y < Size; ++y) {
        // A 32-row map needs rows of exactly 16 characters; any other length throws rather than
        // leaving part of the row unset.
        if (rows[y].size() != N / 2)
            throw std::logic_error("icon row of the wrong length");
        for (int x = 0; x < Size / 2; ++x) {
            const char c = rows[y][static_cast<std::size_t>(x)];
            const bool opaque = c != '.';
            // Writes column x and its mirror Size - 1 - x. In the 32-pixel icon, x = 15 also sets
            // column 16, so the middle two columns always match.
            for (int column : {x, Size - 1 - x}) {
                out.colours.set(column, y, paletteIndex(c));
                out.transparent.set(column, y, opaque ? 0 : 1);
            }
        }
    }
    return out;
}

} // namespace

std::vector<IcoWriter::Image> IconPainter::paint()
{
    // The large image comes first, so it also takes the first directory entry in the icon file.
    return {image(Large), image(Small)};
}
