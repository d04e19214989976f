#pragma once

#include "SpritePair.h"

// The player's ship: a white shuttle seen from above, nose up, a booster on
// each side, swept wings, a dark red nose and outline and grey shading.
class ShipPainter {
public:
    static constexpr int Width = 50;
    static constexpr int Height = 85;
    static constexpr SpritePair::Counts Wanted{1107, 0, 497};

    static SpritePair paint();
};
