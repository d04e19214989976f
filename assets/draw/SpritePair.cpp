/*
 * Keeps a 4-bit sprite and a 1-bit mask of the same size in step, since covering a pixel writes
 * its sprite colour and sets its mask to Cover together. The edge searches walk every pixel in
 * reading order and test its side or corner neighbours against the mask. The counts tally the mask
 * against the sprite's black, so require can check a painter's result.
 */
#include "SpritePair.h"

#include "VgaPalette.h"

#include <stdexcept>
#include <string>

// A new pair covers nothing and its sprite is all black, so counts() starts at zero in every
// field.
SpritePair::SpritePair(int width, int height)
    : m_sprite(width, height, VgaPalette::Black)
    , m_mask(width, height, Through)
{
}

void SpritePair::cover(int x, int y, std::uint8_t colour)
{
    m_sprite.set(x, y, colour);
    m_mask.set(x, y, Cover);
}

void SpritePair::cover(const IndexedCanvas& region, std::uint8_t index, std::uint8_t colour)
{
    for (int y = 0; y < region.height(); ++y)
        for (int x = 0; x < region.width(); ++x)
            if (region.at(x, y) == index)
                cover(x, y, colour);
}

namespace {

bool touches(const SpritePair& pair, int x, int y, bool wantCovered, bool diagonals)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // This skips the pixel itself and, without diagonals, the four corners, leaving only
            // the four side neighbours.
            if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0))
                continue;
            const int nx = x + dx, ny = y + dy;
            // Beyond the picture's edge counts as uncovered.
            const bool c = pair.covered(nx, ny);
            // One matching neighbour is enough, so the search stops at the first one found.
            if (c == wantCovered)
                return true;
        }
    return false;
}

} // namespace

std::vector<IndexedCanvas::Pixel> SpritePair::outsideEdge(bool diagonals) const
{
    std::vector<IndexedCanvas::Pixel> edge;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (!covered(x, y) && touches(*this, x, y, true, diagonals))
                edge.push_back({x, y});
    return edge;
}

std::vector<IndexedCanvas::Pixel> SpritePair::insideEdge(bool diagonals) const
{
    std::vector<IndexedCanvas::Pixel> edge;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (covered(x, y) && touches(*this, x, y, false, diagonals))
                edge.push_back({x, y});
    return edge;
}

SpritePair::Counts SpritePair::counts() const
{
    Counts c;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            const bool black = m_sprite.at(x, y) == VgaPalette::Black;
            // A black sprite pixel outside the cover falls through uncounted, since ORing black
            // onto the window changes nothing.
            if (covered(x, y)) {
                ++c.covered;
                if (black)
                    ++c.blackCovered;
            } else if (!black) {
                ++c.litOutside;
            }
        }
    return c;
}

void SpritePair::require(const char* name, Counts wanted) const
{
    const Counts got = counts();
    // Only a difference in any of the three fields throws; the message lists both the drawn and
    // the wanted counts.
    if (got == wanted)
        return;
    auto text = [](const Counts& c) {
        return std::to_string(c.covered) + " covered, " + std::to_string(c.blackCovered) + " black under cover, "
            + std::to_string(c.litOutside) + " lit outside";
    };
    throw std::runtime_error(std::string(name) + ": drew " + text(got) + ", wanted " + text(wanted));
}
