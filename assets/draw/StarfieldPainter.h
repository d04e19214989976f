#pragma once

#include "RgbCanvas.h"

// The background of both windows: a black sky with small white stars, soft
// violet glows and a few bright stars with a four-pointed glint.
class StarfieldPainter {
public:
    static constexpr int Width = 581;
    static constexpr int Height = 459;

    static RgbCanvas paint();
};
