#pragma once

#include <cstdint>
#include <vector>

// A picture of palette indices, top row first. Shapes are placed in pixel
// edge coordinates: pixel (x, y) spans x..x+1 and y..y+1, so a shape centred
// on 25.0 in a 50-pixel-wide picture is symmetric about its middle. Positions
// and radii may be given to the half pixel; everything after that is integer
// arithmetic, so the same code draws the same pixels on every machine.
class IndexedCanvas {
public:
    struct Point {
        double x;
        double y;
    };

    struct Pixel {
        int x;
        int y;
    };

    IndexedCanvas(int width, int height, std::uint8_t fill = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const;

    std::uint8_t at(int x, int y) const;
    // Pixels outside the picture are quietly dropped, so shapes may overhang.
    void set(int x, int y, std::uint8_t index);

    void fill(std::uint8_t index);
    void fillRect(int left, int top, int right, int bottom, std::uint8_t index);
    void fillEllipse(Point centre, double radiusX, double radiusY, std::uint8_t index);
    void fillPolygon(const std::vector<Point>& corners, std::uint8_t index);
    // The polygon and its mirror image about the vertical line at x = axis.
    void fillMirroredPolygon(const std::vector<Point>& corners, double axis, std::uint8_t index);
    void replace(std::uint8_t from, std::uint8_t to);

    bool ellipseHolds(Point centre, double radiusX, double radiusY, int x, int y) const;
    bool polygonHolds(const std::vector<Point>& corners, int x, int y) const;

    int count(std::uint8_t index) const;
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};
