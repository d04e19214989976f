#include "support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kClientWidth = 449;
constexpr int kClientHeight = 462;
constexpr std::int16_t kSpace = 32;

// The least any redraw of the play window can cost: every pixel of the
// client area copied once from a picture of it.
void ClientAreaCopy(benchmark::State& state)
{
    const std::size_t count = std::size_t{kClientWidth} * kClientHeight;
    std::vector<std::uint32_t> from(count, 0x102030), to(count);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), count * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ClientAreaCopy);

// Space in the play window: clear, score label, ship, demon, bullet and the
// hit test, the whole road of the event from the backend on.
void SpaceKeyDown(benchmark::State& state)
{
    HeadlessGame game;
    game.play();
    if (!game.game.loaded()) {
        state.SkipWithError("the play window did not open");
        return;
    }
    for (auto _ : state) {
        game.backend.keyDown(game.game, kSpace);
        benchmark::DoNotOptimize(game.game.hDC().pixels().data());
        benchmark::ClobberMemory();
    }
    if (game.game.state().Score == 0)
        state.SkipWithError("the shots never reached the hit test");
}
BENCHMARK(SpaceKeyDown);

}  // namespace
