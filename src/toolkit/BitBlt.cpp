#include "toolkit/BitBlt.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tk {

namespace {

enum class Combine { And, Or, Copy };

template <Combine op>
Colour combinePixel(Colour d, Colour s)
{
    if constexpr (op == Combine::And)
        return d & s;
    else if constexpr (op == Combine::Or)
        return d | s;
    else
        return s;
}

// Blocks of pixels that the compiler combines in one vector operation. The
// raster operations are bitwise, so any block of bits combines as its pixels do.
#if defined(__GNUC__)
typedef Colour Pixels4 __attribute__((vector_size(16)));
#define TK_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
using Pixels4 = std::uint64_t;
#define TK_ALWAYS_INLINE inline
#endif

template <Combine op, typename Block>
TK_ALWAYS_INLINE void combineBits(Block& d, const Block& s)
{
    if constexpr (op == Combine::And)
        d &= s;
    else if constexpr (op == Combine::Or)
        d |= s;
    else
        d = s;
}

template <typename Block>
TK_ALWAYS_INLINE Block& loadBlock(Block& b, const Colour* from)
{
    std::memcpy(&b, from, sizeof b);
    return b;
}

// One row between two different surfaces, a block at a time. A sprite row is
// rarely a whole number of blocks; since AND, OR and copy give the same pixel
// when done twice, the last block is taken whole, overlapping the one before
// it. It is read before anything is written, so it sees the row as it was and
// never waits on a store still in flight.
template <Combine op, typename Block>
TK_ALWAYS_INLINE void combineRow(Colour* __restrict out, const Colour* __restrict in, int w)
{
    constexpr int n = sizeof(Block) / sizeof(Colour);
    if (w < n) {
        for (int col = 0; col < w; ++col)
            out[col] = combinePixel<op>(out[col], in[col]);
        return;
    }
    Block d, s, last;
    combineBits<op>(loadBlock(last, out + w - n), loadBlock(s, in + w - n));
    for (int col = 0; col + n < w; col += n) {
        combineBits<op>(loadBlock(d, out + col), loadBlock(s, in + col));
        std::memcpy(out + col, &d, sizeof d);
    }
    std::memcpy(out + w - n, &last, sizeof last);
}

template <Combine op, typename Block>
TK_ALWAYS_INLINE void combineRows(Colour* out, std::ptrdiff_t outStride, const Colour* in, std::ptrdiff_t inStride,
                                  int w, int h)
{
    for (int row = 0; row < h; ++row, out += outStride, in += inStride)
        combineRow<op, Block>(out, in, w);
}

#if defined(__GNUC__) && defined(__x86_64__)
// Most x86-64 processors in use double the vector width with AVX2; the
// baseline (SSE2) build would leave half of it idle.
typedef Colour Pixels8 __attribute__((vector_size(32)));

template <Combine op>
__attribute__((target("avx2"))) void combineRowsAvx2(Colour* out, std::ptrdiff_t outStride, const Colour* in,
                                                      std::ptrdiff_t inStride, int w, int h)
{
    combineRows<op, Pixels8>(out, outStride, in, inStride, w, h);
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

template <Combine op>
void combineSurfaces(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy)
{
    Colour* out = dst.row(y) + x;
    const Colour* in = src.row(sy) + sx;
    const std::ptrdiff_t outStride = dst.width(), inStride = src.width();
    if (&dst == &src) {
        // A surface onto itself: rows may overlap, so pixel by pixel, in order.
        for (int row = 0; row < h; ++row, out += outStride, in += inStride)
            for (int col = 0; col < w; ++col)
                out[col] = combinePixel<op>(out[col], in[col]);
        return;
    }
#if defined(__GNUC__) && defined(__x86_64__)
    if (hasAvx2()) {
        combineRowsAvx2<op>(out, outStride, in, inStride, w, h);
        return;
    }
#endif
    combineRows<op, Pixels4>(out, outStride, in, inStride, w, h);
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
        combineSurfaces<Combine::And>(destination, ix, iy, iw, ih, source, isx, isy);
        break;
    case SRCPAINT:
        combineSurfaces<Combine::Or>(destination, ix, iy, iw, ih, source, isx, isy);
        break;
    case SRCCOPY:
        combineSurfaces<Combine::Copy>(destination, ix, iy, iw, ih, source, isx, isy);
        break;
    default:
        return 0;
    }
    destination.changed({ix, iy, iw, ih});
    return 1;
}

}  // namespace tk
