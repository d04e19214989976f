/*
 * Returns lookup tables that are built on the first call and kept for the whole run, so callers
 * may hold on to the references.
 */
#include "VgaPalette.h"

const std::array<Rgb, 16>& VgaPalette::colours()
{
    static const std::array<Rgb, 16> table{{
        {0, 0, 0},
        {128, 0, 0},
        {0, 128, 0},
        {128, 128, 0},
        {0, 0, 128},
        {128, 0, 128},
        {0, 128, 128},
        {192, 192, 192},
        {128, 128, 128},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    return table;
}

const std::array<Rgb, 2>& VgaPalette::maskColours()
{
    // Index 0 is black, matching SpritePair::Cover.
    static const std::array<Rgb, 2> table{{{0, 0, 0}, {255, 255, 255}}};
    return table;
}
