#pragma once

#include "Rgb.h"

#include <vector>

// A true-colour picture, top row first.
class RgbCanvas {
public:
    RgbCanvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const;

    Rgb at(int x, int y) const;
    void set(int x, int y, Rgb colour);
    // Adds light to a pixel, saturating each channel; pixels outside are dropped.
    void add(int x, int y, Rgb light);

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};
