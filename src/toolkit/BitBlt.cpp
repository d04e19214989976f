#include "toolkit/BitBlt.h"

#include <algorithm>

namespace tk {

namespace {

// One row between two different surfaces. The pixels go in fixed blocks so
// that the compiler turns each block into a few vector operations even where
// it does not vectorise loops of unknown length; __restrict tells it the rows
// cannot overlap.
template <typename Op>
void combineRow(Colour* __restrict out, const Colour* __restrict in, int w, Op op)
{
    constexpr int kBlock = 8;
    int col = 0;
    for (; col + kBlock <= w; col += kBlock)
        for (int k = 0; k < kBlock; ++k)
            out[col + k] = op(out[col + k], in[col + k]);
    for (; col < w; ++col)
        out[col] = op(out[col], in[col]);
}

template <typename Op>
void copyRows(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Op op)
{
    if (&dst == &src) {
        // A surface onto itself: rows may overlap, so pixel by pixel, in order.
        for (int row = 0; row < h; ++row) {
            Colour* out = dst.row(y + row) + x;
            const Colour* in = src.row(sy + row) + sx;
            for (int col = 0; col < w; ++col)
                out[col] = op(out[col], in[col]);
        }
        return;
    }
    for (int row = 0; row < h; ++row)
        combineRow(dst.row(y + row) + x, src.row(sy + row) + sx, w, op);
}

}  // namespace

std::int32_t BitBlt(Surface& destination, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, const Surface& source, std::int32_t sourceX,
                    std::int32_t sourceY, std::uint32_t rop)
{
    // Clip against both surfaces, moving the two origins together. 64-bit
    // arithmetic keeps huge coordinates from wrapping.
    std::int64_t dx = x, dy = y, sx = sourceX, sy = sourceY, w = width, h = height;
    const auto clipStart = [](std::int64_t& d, std::int64_t& s, std::int64_t& len) {
        const std::int64_t skip = std::max<std::int64_t>({0, -d, -s});
        d += skip;
        s += skip;
        len -= skip;
    };
    clipStart(dx, sx, w);
    clipStart(dy, sy, h);
    w = std::min({w, destination.width() - dx, source.width() - sx});
    h = std::min({h, destination.height() - dy, source.height() - sy});
    if (w <= 0 || h <= 0)
        return 1;

    const int ix = static_cast<int>(dx), iy = static_cast<int>(dy);
    const int isx = static_cast<int>(sx), isy = static_cast<int>(sy);
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    switch (rop) {
    case SRCAND:
        copyRows(destination, ix, iy, iw, ih, source, isx, isy, [](Colour d, Colour s) { return d & s; });
        break;
    case SRCPAINT:
        copyRows(destination, ix, iy, iw, ih, source, isx, isy, [](Colour d, Colour s) { return d | s; });
        break;
    case SRCCOPY:
        copyRows(destination, ix, iy, iw, ih, source, isx, isy, [](Colour, Colour s) { return s; });
        break;
    default:
        return 0;
    }
    destination.changed({ix, iy, iw, ih});
    return 1;
}

}  // namespace tk
