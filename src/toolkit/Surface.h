#pragma once

#include "toolkit/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tk {

// A drawing surface: the pixels of a window's client area or of a picture
// store, 0x00RRGGBB each, rows from the top.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Colour fill = 0);

    // Reads one of the pictures the program carries, by its file name.
    static Surface fromPicture(const std::string& name);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return pixels_.empty(); }

    Colour pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, Colour c) { pixels_[index(x, y)] = c; }
    Colour* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Colour* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::vector<Colour>& pixels() const { return pixels_; }

    // Copies the whole of source onto this surface at (x, y), clipped.
    void draw(const Surface& source, int x, int y);
    // Overwrites every pixel with those of a surface of the same size.
    void assign(const Surface& same);

    // Whoever shows the surface on screen learns here which pixels changed.
    void setChangeListener(std::function<void(const Rect&)> listener) { listener_.call = std::move(listener); }
    void changed(const Rect& area) const
    {
        if (listener_)
            listener_(area);
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
    // Belongs to the surface shown on screen, not to its pixels: a copy of a
    // surface is not shown anywhere, so it starts without one.
    struct Listener {
        std::function<void(const Rect&)> call;
        Listener() = default;
        Listener(const Listener&) {}
        Listener& operator=(const Listener&) { return *this; }
        explicit operator bool() const { return static_cast<bool>(call); }
        void operator()(const Rect& area) const { call(area); }
    } listener_;
};

}  // namespace tk
