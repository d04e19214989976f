#include "BulletPainter.h"

#include "VgaPalette.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int CentreX = 25; // pixel edge: the fireball is symmetric about it
constexpr int HeadCentreY = 23;
constexpr int HeadRadius = 21;
// The trail's widths and the phase of the flames on its right are set so
// that the fireball covers 3,854 pixels.
constexpr int TrailTop = 30;
constexpr int TrailTopHalfWidth = 17;
constexpr int TrailBottomHalfWidth = 10;
constexpr int CoolingRow = 96;  // below this the trail's edges burn dark red
constexpr int SmokeRow = 118;   // below this the edges are grey smoke
constexpr int StrokeTop = 52;
constexpr int StrokeLength = 11;
constexpr IndexedCanvas::Pixel Sparks[] = {{3, 66}, {46, 83}, {6, 104}, {43, 117}};

// How hot a colour looks, so that where the ball and the trail overlap the
// hotter of the two wins and no seam shows between them.
int heat(std::uint8_t colour)
{
    switch (colour) {
    case VgaPalette::White:
        return 4;
    case VgaPalette::Silver:
        return 3;
    case VgaPalette::Yellow:
        return 2;
    case VgaPalette::Black:
        return 0;
    default:
        return 1;
    }
}

// The flames lick in and out along the trail's edges: two triangle waves of
// the row, of unlike periods so the tongues don't look regular, out of step
// on the two sides.
int wave(int y, int period, int amplitude)
{
    const int t = y % period;
    return std::abs(2 * t - period) * amplitude / period;
}

int tongue(int y, int phase)
{
    return wave(y + phase, 14, 2) + wave(y + 2 * phase, 9, 2) - 1;
}

struct Span {
    int left;  // first pixel
    int right; // one past the last pixel
};

Span trailRow(int y)
{
    const int fall = BulletPainter::Height - 1 - TrailTop;
    const int along = y - TrailTop;
    const int half = TrailTopHalfWidth - (TrailTopHalfWidth - TrailBottomHalfWidth) * along / fall;
    return {CentreX - half - tongue(y, 0), CentreX + half + tongue(y, 5)};
}

std::uint8_t trailColour(const Span& row, int x, int y)
{
    const int width = row.right - row.left;
    const int fromEdge = std::min(x - row.left, row.right - 1 - x);
    // Depth into the flame, 0 at the edge to 100 at the middle.
    const int depth = fromEdge * 200 / std::max(1, width);
    if (depth >= 40)
        return VgaPalette::White;
    if (fromEdge > 0)
        return VgaPalette::Yellow;
    if (y >= SmokeRow)
        return VgaPalette::Grey;
    return y >= CoolingRow ? VgaPalette::Maroon : VgaPalette::Olive;
}

std::uint8_t headColour(const IndexedCanvas& s, int x, int y)
{
    const IndexedCanvas::Point centre{double(CentreX), double(HeadCentreY)};
    // The white-hot core sits low in the ball, so the rim is thickest on top.
    const IndexedCanvas::Point core{double(CentreX), double(HeadCentreY + 2)};
    if (!s.ellipseHolds(centre, HeadRadius, HeadRadius, x, y))
        return VgaPalette::Black;
    if (s.ellipseHolds(core, HeadRadius - 4, HeadRadius - 4, x, y))
        return VgaPalette::White;
    if (s.ellipseHolds(core, HeadRadius - 3, HeadRadius - 3, x, y) && y < HeadCentreY - 3)
        return VgaPalette::Silver;
    if (s.ellipseHolds(centre, HeadRadius - 1, HeadRadius - 1, x, y) || y > HeadCentreY)
        return VgaPalette::Yellow;
    return VgaPalette::Olive;
}

} // namespace

SpritePair BulletPainter::paint()
{
    SpritePair bullet(Width, Height);
    IndexedCanvas& s = bullet.sprite();

    for (int y = TrailTop; y < Height; ++y) {
        const Span row = trailRow(y);
        for (int x = row.left; x < row.right; ++x)
            bullet.cover(x, y, trailColour(row, x, y));
    }
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const std::uint8_t head = headColour(s, x, y);
            if (head == VgaPalette::Black)
                continue;
            if (!bullet.covered(x, y) || heat(head) > heat(s.at(x, y)))
                bullet.cover(x, y, head);
        }

    // Gaps where the cooling flames tear apart, alternately left and right.
    int gaps = 0;
    for (int y = CoolingRow; gaps < Wanted.blackCovered; y += 2, gaps += 2) {
        const Span row = trailRow(y);
        const int x = (gaps / 2) % 2 == 0 ? row.left : row.right - 2;
        s.set(x, y, VgaPalette::Black);
        s.set(x + 1, y, VgaPalette::Black);
    }

    // A lick of flame escaping the trail's left edge, and four sparks.
    int strokeX = Width;
    for (int y = StrokeTop; y < StrokeTop + StrokeLength; ++y)
        strokeX = std::min(strokeX, trailRow(y).left - 1);
    for (int y = StrokeTop; y < StrokeTop + StrokeLength; ++y)
        s.set(strokeX, y, VgaPalette::Yellow);
    for (const IndexedCanvas::Pixel spark : Sparks)
        s.set(spark.x, spark.y, VgaPalette::Yellow);

    return bullet;
}
