#pragma once

#include "IndexedCanvas.h"

#include <cstdint>
#include <vector>

// A sprite and its mask, as the game draws them: the mask ANDed onto the
// window first, then the sprite ORed over it. Where the mask covers, the
// window shows exactly the sprite; elsewhere the sprite's lit pixels are
// added to whatever is already there.
class SpritePair {
public:
    static constexpr std::uint8_t Cover = 0;   // mask black
    static constexpr std::uint8_t Through = 1; // mask white

    struct Counts {
        int covered = 0;      // mask pixels that are black
        int blackCovered = 0; // ... of which the sprite is black
        int litOutside = 0;   // lit sprite pixels the mask does not cover

        friend bool operator==(const Counts&, const Counts&) = default;
    };

    SpritePair(int width, int height);

    int width() const { return m_sprite.width(); }
    int height() const { return m_sprite.height(); }

    IndexedCanvas& sprite() { return m_sprite; }
    IndexedCanvas& mask() { return m_mask; }
    const IndexedCanvas& sprite() const { return m_sprite; }
    const IndexedCanvas& mask() const { return m_mask; }

    bool covered(int x, int y) const { return m_mask.contains(x, y) && m_mask.at(x, y) == Cover; }
    // Sets the sprite pixel and covers it, so it shows as drawn whatever lies beneath.
    void cover(int x, int y, std::uint8_t colour);
    // Covers every pixel of the region's given index with the colour.
    void cover(const IndexedCanvas& region, std::uint8_t index, std::uint8_t colour);

    // Pixels next to the cover, outside it or inside it, in reading order;
    // with diagonals, corner neighbours count too.
    std::vector<IndexedCanvas::Pixel> outsideEdge(bool diagonals) const;
    std::vector<IndexedCanvas::Pixel> insideEdge(bool diagonals) const;

    Counts counts() const;
    // Throws with a message naming the picture when the counts are off.
    void require(const char* name, Counts wanted) const;

private:
    IndexedCanvas m_sprite;
    IndexedCanvas m_mask;
};
