// Writes the background sound: a low pulsing hum that loops without a seam.
// Every frequency fits a whole number of cycles into the loop, so its last
// sample runs straight on into its first.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 1.5;

void put16(std::ofstream& out, std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.WAV\n", argv[0]);
        return 2;
    }
    const int frames = static_cast<int>(kRate * kSeconds);
    std::vector<std::int16_t> samples(frames);
    const double tau = 2 * std::numbers::pi;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three beats a loop; the hum never falls silent between them.
        const double beat = 0.5 + 0.5 * std::cos(tau * 2.0 * t);
        const double envelope = 0.35 + 0.65 * beat * beat;
        const double tone = 0.6 * std::sin(tau * 110.0 * t) + 0.3 * std::sin(tau * 220.0 * t) +
                            0.1 * std::sin(tau * 330.0 * t);
        samples[i] = static_cast<std::int16_t>(std::lround(9000.0 * envelope * tone));
    }

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out.good() ? 0 : 1;
}
