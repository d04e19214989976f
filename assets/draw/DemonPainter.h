#pragma once

#include "SpritePair.h"

// The target: a plump red one-eyed demon outlined in black, with a green
// eye, two blue horns, a wide black mouth with two fangs, two stubby arms
// and two short legs.
class DemonPainter {
public:
    static constexpr int Width = 50;
    static constexpr int Height = 50;
    static constexpr SpritePair::Counts Wanted{1474, 352, 0};

    static SpritePair paint();
};
