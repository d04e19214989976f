/*
 * Splits a recording into fixed slices and keeps each slice's RMS level. Each query then looks
 * only at which slices reach kAudible and converts slice counts to seconds by multiplying by the
 * slice length.
 */
#include "SoundTrace.h"

#include <algorithm>
#include <cmath>

SoundTrace::SoundTrace(const std::vector<std::int16_t>& samples, int sampleRate, double sliceSeconds)
    : slice_(sliceSeconds)
{
    // Example: 22050 Hz at 0.02 s gives 441 samples per slice; the minimum of 1 keeps the loop
    // advancing.
    const std::size_t perSlice = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate * sliceSeconds));
    // A trailing partial slice is dropped.
    for (std::size_t start = 0; start + perSlice <= samples.size(); start += perSlice) {
        double sum = 0;
        for (std::size_t i = start; i < start + perSlice; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        rms_.push_back(std::sqrt(sum / perSlice));
    }
}

double SoundTrace::audibleSpan() const
{
    std::size_t first = rms_.size(), last = 0;
    for (std::size_t i = 0; i < rms_.size(); ++i)
        if (audible(i)) {
            first = std::min(first, i);
            last = i;
        }
    // first stays above last only when no slice was audible.
    return first > last ? 0.0 : (last - first + 1) * slice_;
}

double SoundTrace::longestGapInside() const
{
    std::size_t longest = 0, run = 0;
    bool started = false;
    for (std::size_t i = 0; i < rms_.size(); ++i) {
        if (audible(i)) {
            // Only a silent run closed by an audible slice counts, so silence before the first
            // audible slice and after the last one is never a gap.
            if (started)
                longest = std::max(longest, run);
            started = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return longest * slice_;
}

double SoundTrace::silentTail() const
{
    std::size_t run = 0;
    // Counts silent slices backward from the end until the first audible one.
    for (std::size_t i = rms_.size(); i > 0 && !audible(i - 1); --i)
        ++run;
    return run * slice_;
}

double SoundTrace::audibleSeconds() const
{
    return std::count_if(rms_.begin(), rms_.end(), [](double r) { return r >= kAudible; }) * slice_;
}
