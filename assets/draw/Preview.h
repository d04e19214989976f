#pragma once

#include "IcoWriter.h"
#include "RgbCanvas.h"
#include "SpritePair.h"

#include <QImage>
#include <QString>

#include <vector>

// Enlarged pictures to look at while drawing: each sprite on its own, its
// mask, and the two put over the starfield the way the game puts them.
class Preview {
public:
    static constexpr int Scale = 8;

    static QImage sheet(const SpritePair& pair, const RgbCanvas& background, int left, int top);
    static QImage icon(const std::vector<IcoWriter::Image>& images);
    static QImage starfield(const RgbCanvas& background);
};
