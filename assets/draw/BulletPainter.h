#pragma once

#include "SpritePair.h"

// The ship's shot: a fireball flying upward, a white-hot ball with a yellow
// rim at the top and a long white and yellow trail down to the bottom edge.
class BulletPainter {
public:
    static constexpr int Width = 50;
    static constexpr int Height = 130;
    static constexpr SpritePair::Counts Wanted{3854, 28, 15};

    static SpritePair paint();
};
