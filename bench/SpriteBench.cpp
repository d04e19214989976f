#include "toolkit/BitBlt.h"
#include "toolkit/Surface.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The ship over the starfield, where the game draws it.
struct Scene {
    tk::Surface window = tk::Surface::fromPicture("starfield.bmp");
    tk::Surface mask = tk::Surface::fromPicture("ship-mask.bmp");
    tk::Surface sprite = tk::Surface::fromPicture("ship-sprite.bmp");
    static constexpr int x = 200;
    static constexpr int y = 368;
};

// The floor: the sprite's pixels copied row by row into the window, nothing
// combined with what lies beneath.
void SpriteCopy(benchmark::State& state)
{
    Scene s;
    const std::size_t rowBytes = static_cast<std::size_t>(s.sprite.width()) * sizeof(tk::Colour);
    for (auto _ : state) {
        for (int row = 0; row < s.sprite.height(); ++row)
            std::memcpy(s.window.row(Scene::y + row) + Scene::x, s.sprite.row(row), rowBytes);
        benchmark::DoNotOptimize(s.window.row(Scene::y));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SpriteCopy);

void SpriteCopyBitBlt(benchmark::State& state)
{
    Scene s;
    for (auto _ : state) {
        tk::BitBlt(s.window, Scene::x, Scene::y, s.sprite.width(), s.sprite.height(), s.sprite, 0, 0, tk::SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SpriteCopyBitBlt);

// One masked sprite as the game draws it: the mask ANDed, the sprite ORed.
void MaskedSprite(benchmark::State& state)
{
    Scene s;
    for (auto _ : state) {
        tk::BitBlt(s.window, Scene::x, Scene::y, s.mask.width(), s.mask.height(), s.mask, 0, 0, tk::SRCAND);
        tk::BitBlt(s.window, Scene::x, Scene::y, s.sprite.width(), s.sprite.height(), s.sprite, 0, 0,
                   tk::SRCPAINT);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MaskedSprite);

}  // namespace
