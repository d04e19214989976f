#include "DemonPainter.h"

#include "VgaPalette.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr double Axis = 25.0;

enum Part : std::uint8_t { Space = 0, Body, Horn, Fang, Limb };

constexpr int LipRow = 30;      // the top of the mouth, where the fangs hang from
constexpr int MouthCentreRow = 30;

IndexedCanvas plan()
{
    IndexedCanvas d(DemonPainter::Width, DemonPainter::Height, Space);
    // Limbs first: the body is drawn over them, so they stick out of it.
    // Stubby arms, and short legs with round feet; their sizes bring the
    // demon's cover to its 1,474 pixels.
    d.fillEllipse({5, 31}, 5, 4.5, Limb);
    d.fillEllipse({45, 31}, 5, 4.5, Limb);
    d.fillMirroredPolygon({{15, 42}, {21, 42}, {21, 46}, {15, 46}}, Axis, Limb);
    d.fillEllipse({17, 46.5}, 5, 3, Limb);
    d.fillEllipse({33, 46.5}, 5, 3, Limb);
    d.fillEllipse({25, 26}, 21, 18, Body);
    // Horns curving up and out from the crown.
    d.fillMirroredPolygon({{13, 13}, {20, 10}, {16, 6}, {12, 3}, {8, 0}, {9, 5}, {10, 9}}, Axis, Horn);
    // Fangs hanging from the upper lip, left in the body's red.
    d.fillMirroredPolygon({{18, LipRow}, {21, LipRow}, {19.5, LipRow + 4.5}}, Axis, Fang);
    return d;
}

// Mouth pixels in the order a wide grin grows from its middle: nearest first
// by a flattened distance, only below the lip, a left pixel and its mirror
// image together so the grin stays symmetric.
std::vector<IndexedCanvas::Pixel> mouthOrder(const IndexedCanvas& d)
{
    struct Candidate {
        std::int64_t distance;
        int x;
        int y;
    };
    std::vector<Candidate> left;
    for (int y = LipRow; y < DemonPainter::Height; ++y)
        for (int x = 0; x < DemonPainter::Width / 2; ++x) {
            if (d.at(x, y) != Body)
                continue;
            const std::int64_t dx = 2 * x + 1 - DemonPainter::Width;
            const std::int64_t dy = 2 * (y - MouthCentreRow) + 1;
            left.push_back({dx * dx + 3 * dy * dy, x, y});
        }
    std::sort(left.begin(), left.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.y != b.y ? a.y < b.y : a.x > b.x;
    });
    std::vector<IndexedCanvas::Pixel> order;
    for (const Candidate& c : left) {
        order.push_back({c.x, c.y});
        order.push_back({DemonPainter::Width - 1 - c.x, c.y});
    }
    return order;
}

} // namespace

SpritePair DemonPainter::paint()
{
    const IndexedCanvas d = plan();
    SpritePair demon(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (d.at(x, y) != Space)
                demon.cover(x, y, d.at(x, y) == Horn ? VgaPalette::Blue : VgaPalette::Red);

    IndexedCanvas& s = demon.sprite();
    for (const auto& p : demon.insideEdge(false))
        s.set(p.x, p.y, VgaPalette::Black);
    // A line where each arm, leg and horn joins the body, so they read as
    // limbs rather than bumps.
    for (int y = 1; y < Height - 1; ++y)
        for (int x = 1; x < Width - 1; ++x)
            if ((d.at(x, y) == Limb || d.at(x, y) == Horn)
                && (d.at(x - 1, y) == Body || d.at(x + 1, y) == Body || d.at(x, y - 1) == Body || d.at(x, y + 1) == Body))
                s.set(x, y, VgaPalette::Black);

    // The eye: a black socket round a green iris with a slit pupil.
    s.fillEllipse({25, 19.5}, 7, 6.5, VgaPalette::Black);
    s.fillEllipse({25, 19.5}, 6, 5.5, VgaPalette::Lime);
    s.fillEllipse({25, 19.5}, 1, 4, VgaPalette::Black);

    // The mouth takes whatever black the outline and the eye leave over.
    int mouth = Wanted.blackCovered - demon.counts().blackCovered;
    for (const auto& p : mouthOrder(d)) {
        if (mouth <= 0)
            break;
        if (s.at(p.x, p.y) == VgaPalette::Red) {
            s.set(p.x, p.y, VgaPalette::Black);
            --mouth;
        }
    }

    return demon;
}
