#pragma once

#include "IcoWriter.h"

#include <vector>

// The window icon: a white shuttle seen from above, nose up, a booster on
// each side, a dark red arch over the nose and a blue cockpit window; a
// 32 by 32 and a 16 by 16 image.
class IconPainter {
public:
    static std::vector<IcoWriter::Image> paint();
};
