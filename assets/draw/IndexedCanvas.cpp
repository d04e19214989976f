/*
 * Stores one palette index per pixel in a row-major vector and draws shapes by testing every pixel
 * centre against them. Coordinates pass through half() into doubled integers, so the ellipse and
 * polygon tests are exact integer comparisons. Every fill writes through set(), which drops pixels
 * outside the canvas.
 */
#include "IndexedCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Shapes are worked out in half pixels, where every pixel centre is odd and
// every corner even; a centre can then never lie exactly on an edge.
std::int64_t half(double v)
{
    // Doubling turns 3.5 into 7; 3.25 becomes 6.5 and is refused.
    const double doubled = v * 2.0;
    if (doubled != std::floor(doubled))
        throw std::invalid_argument("shape coordinates must be whole or half pixels");
    return static_cast<std::int64_t>(doubled);
}

std::int64_t centreOf(int pixel)
{
    // Pixel 3 spans 3..4, so its centre 3.5 is 7 in half pixels.
    return 2 * static_cast<std::int64_t>(pixel) + 1;
}

} // namespace

IndexedCanvas::IndexedCanvas(int width, int height, std::uint8_t fill)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("canvas must have pixels");
}

bool IndexedCanvas::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < m_width && y < m_height;
}

std::uint8_t IndexedCanvas::at(int x, int y) const
{
    if (!contains(x, y))
        throw std::out_of_range("pixel outside the canvas");
    // Pixels are stored row-major: the index is y × width + x.
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void IndexedCanvas::set(int x, int y, std::uint8_t index)
{
    if (contains(x, y))
        m_pixels[static_cast<std::size_t>(y) * m_width + x] = index;
}

void IndexedCanvas::fill(std::uint8_t index)
{
    std::fill(m_pixels.begin(), m_pixels.end(), index);
}

void IndexedCanvas::fillRect(int left, int top, int right, int bottom, std::uint8_t index)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            set(x, y, index);
}

bool IndexedCanvas::ellipseHolds(Point centre, double radiusX, double radiusY, int x, int y) const
{
    const std::int64_t rx = half(radiusX);
    const std::int64_t ry = half(radiusY);
    const std::int64_t dx = centreOf(x) - half(centre.x);
    const std::int64_t dy = centreOf(y) - half(centre.y);
    // This is (dx/rx)² + (dy/ry)² ≤ 1 multiplied through by rx²·ry² to stay in integers. A radius
    // of 0.5 at centre 3.5 holds pixel 3 (dx = 0) but not pixel 4 (dx = 2, and 4 > 1).
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

void IndexedCanvas::fillEllipse(Point centre, double radiusX, double radiusY, std::uint8_t index)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (ellipseHolds(centre, radiusX, radiusY, x, y))
                set(x, y, index);
}

bool IndexedCanvas::polygonHolds(const std::vector<Point>& corners, int x, int y) const
{
    // Even-odd rule: count the edges crossed by a ray from the pixel centre
    // to the right.
    const std::int64_t px = centreOf(x);
    const std::int64_t py = centreOf(y);
    bool inside = false;
    // j trails i by one, so each corner pairs with the one before it, and the first pass closes
    // the shape from the last corner back to the first.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const std::int64_t ax = half(corners[j].x), ay = half(corners[j].y);
        const std::int64_t bx = half(corners[i].x), by = half(corners[i].y);
        // Skips edges wholly above or below the centre's row; since py is odd and corners are
        // even, no edge ends exactly on that row.
        if ((ay > py) == (by > py))
            continue;
        // Is the centre left of where the edge crosses its row?
        const std::int64_t lhs = (px - ax) * (by - ay);
        const std::int64_t rhs = (py - ay) * (bx - ax);
        // This is the cross-multiplied form of px < ax + (py − ay)(bx − ax)/(by − ay). Multiplying
        // through by a negative by − ay flips the comparison, hence the two branches.
        if (by > ay ? lhs < rhs : lhs > rhs)
            inside = !inside;
    }
    return inside;
}

void IndexedCanvas::fillPolygon(const std::vector<Point>& corners, std::uint8_t index)
{
    // Fewer than three corners enclose no area, so nothing is drawn.
    if (corners.size() < 3)
        return;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (polygonHolds(corners, x, y))
                set(x, y, index);
}

void IndexedCanvas::fillMirroredPolygon(const std::vector<Point>& corners, double axis, std::uint8_t index)
{
    fillPolygon(corners, index);
    std::vector<Point> mirrored;
    mirrored.reserve(corners.size());
    for (const Point& p : corners)
        mirrored.push_back({2.0 * axis - p.x, p.y});
    fillPolygon(mirrored, index);
}

void IndexedCanvas::replace(std::uint8_t from, std::uint8_t to)
{
    std::replace(m_pixels.begin(), m_pixels.end(), from, to);
}

int IndexedCanvas::count(std::uint8_t index) const
{
    return static_cast<int>(std::count(m_pixels.begin(), m_pixels.end(), index));
}
