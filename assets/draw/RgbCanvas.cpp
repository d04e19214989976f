/*
 * Keeps a width-by-height grid of colours in one vector, row after row, so pixel (x, y) sits at
 * index y × width + x. Reads outside the canvas throw, while writes and additions outside are
 * silently dropped.
 */
#include "RgbCanvas.h"

#include <algorithm>
#include <stdexcept>

RgbCanvas::RgbCanvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{
    // A canvas with no pixels is refused, so every canvas has at least one pixel.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("canvas must have pixels");
}

bool RgbCanvas::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < m_width && y < m_height;
}

Rgb RgbCanvas::at(int x, int y) const
{
    if (!contains(x, y))
        throw std::out_of_range("pixel outside the canvas");
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void RgbCanvas::set(int x, int y, Rgb colour)
{
    if (contains(x, y))
        m_pixels[static_cast<std::size_t>(y) * m_width + x] = colour;
}

void RgbCanvas::add(int x, int y, Rgb light)
{
    if (!contains(x, y))
        return;
    Rgb& p = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    auto sum = [](std::uint8_t a, std::uint8_t b) {
        // The sum is taken in int so the clamp can see totals above 255: 200 + 100 gives 300,
        // which is stored as 255.
        return static_cast<std::uint8_t>(std::min(255, int(a) + int(b)));
    };
    p = {sum(p.r, light.r), sum(p.g, light.g), sum(p.b, light.b)};
}
