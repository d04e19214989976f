#include "ShipPainter.h"

#include "VgaPalette.h"

#include <vector>

namespace {

constexpr double Axis = 25.0;

// The parts of the hull, as labels in a plan of the craft.
enum Part : std::uint8_t { Space = 0, Wing, Fuselage, Booster, Bell };

constexpr int NoseEnd = 12;     // hull rows above this are the dark red nose cone
constexpr int BoosterCapEnd = 32; // rows above this of a booster are its silver cone
constexpr int FuselageLeft = 21, FuselageRight = 28;
constexpr int BoosterLefts[] = {14, 32}; // each booster is four pixels wide

IndexedCanvas plan()
{
    IndexedCanvas h(ShipPainter::Width, ShipPainter::Height, Space);
    // Swept wings, under everything else. Whatever the shading takes, the
    // hull and its outline together must come to the cover plus the lit
    // pixels outside it, 1,107 + 497; the wing tips are set to make it so.
    h.fillMirroredPolygon({{21, 36}, {6, 57}, {4, 61}, {4, 65}, {21, 65}}, Axis, Wing);
    // The fuselage, drawn as its left half and mirrored.
    h.fillMirroredPolygon({{25, 7}, {24, 9}, {23, 12}, {22, 16}, {21, 21}, {21, 69}, {25, 69}}, Axis, Fuselage);
    for (int left : BoosterLefts) {
        h.fillEllipse({left + 2.0, 30}, 2, 6, Booster);
        h.fillRect(left, 30, left + 4, 68, Booster);
    }
    // Engine bells: three under the fuselage, one under each booster.
    h.fillMirroredPolygon({{21, 69}, {23, 69}, {23, 75}, {20, 75}}, Axis, Bell);
    h.fillRect(24, 69, 26, 74, Bell);
    h.fillMirroredPolygon({{15, 68}, {17, 68}, {18, 73}, {14, 73}}, Axis, Bell);
    return h;
}

void uncover(SpritePair& ship, int x, int y, std::uint8_t colour)
{
    ship.sprite().set(x, y, colour);
    ship.mask().set(x, y, SpritePair::Through);
}

// Light falls from the upper left, so the right-hand side of each booster
// and of the fuselage is in shadow; after them come the wings' trailing
// edges, a pair at a time from the tips inwards.
std::vector<IndexedCanvas::Pixel> shadingOrder(const IndexedCanvas& h)
{
    std::vector<IndexedCanvas::Pixel> order;
    for (int left : BoosterLefts)
        for (int y = NoseEnd; y < ShipPainter::Height; ++y)
            if (h.at(left + 3, y) == Booster)
                order.push_back({left + 3, y});
    for (int y = NoseEnd; y < ShipPainter::Height; ++y)
        if (h.at(FuselageRight, y) == Fuselage)
            order.push_back({FuselageRight, y});
    for (int x = 0; x < ShipPainter::Width / 2; ++x)
        if (h.at(x, 64) == Wing) {
            order.push_back({x, 64});
            order.push_back({ShipPainter::Width - 1 - x, 64});
        }
    return order;
}

std::uint8_t coverColour(const IndexedCanvas& h, int x, int y)
{
    switch (h.at(x, y)) {
    case Booster:
        return y < BoosterCapEnd || x == BoosterLefts[0] || x == BoosterLefts[1] ? VgaPalette::Silver
                                                                                 : VgaPalette::White;
    case Bell:
        // The throats show dark where the bells open out.
        return h.at(x, y + 1) == Bell ? VgaPalette::Silver : VgaPalette::Navy;
    case Fuselage:
        if (y >= 13 && y < 15 && (x == 24 || x == 25))
            return VgaPalette::Blue; // the mark under the nose
        return x == FuselageLeft ? VgaPalette::Silver : VgaPalette::White;
    default:
        return VgaPalette::White;
    }
}

} // namespace

SpritePair ShipPainter::paint()
{
    const IndexedCanvas h = plan();
    SpritePair ship(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (h.at(x, y) != Space)
                ship.cover(x, y, coverColour(h, x, y));

    // The outline goes round the whole craft outside the cover, so that, like
    // the nose cone and the shading, it is ORed onto the sky.
    const auto outline = ship.outsideEdge(true);
    for (const auto& p : outline)
        ship.sprite().set(p.x, p.y, VgaPalette::Maroon);
    int nose = 0;
    for (int y = 0; y < NoseEnd; ++y)
        for (int x = 0; x < Width; ++x)
            if (h.at(x, y) != Space) {
                uncover(ship, x, y, VgaPalette::Maroon);
                ++nose;
            }

    // As much grey shading as the lit pixels outside the cover leave room for.
    int shading = Wanted.litOutside - static_cast<int>(outline.size()) - nose;
    for (const auto& p : shadingOrder(h)) {
        if (shading <= 0)
            break;
        uncover(ship, p.x, p.y, VgaPalette::Grey);
        --shading;
    }

    return ship;
}
