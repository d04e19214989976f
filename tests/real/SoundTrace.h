#pragma once

#include <cstdint>
#include <vector>

// How loud a recording is from moment to moment, in short slices: enough to
// tell where a sound plays and where the line is silent.
class SoundTrace {
public:
    SoundTrace(const std::vector<std::int16_t>& samples, int sampleRate, double sliceSeconds = 0.02);

    double sliceSeconds() const { return slice_; }
    std::size_t slices() const { return rms_.size(); }
    double rms(std::size_t slice) const { return rms_[slice]; }
    bool audible(std::size_t slice) const { return rms_[slice] >= kAudible; }

    // Seconds from the first audible slice to the end of the last one; 0 for
    // a silent recording.
    double audibleSpan() const;
    // The longest run of silent slices between the first and the last audible
    // one, in seconds.
    double longestGapInside() const;
    // Seconds of silence at the end of the recording.
    double silentTail() const;
    double audibleSeconds() const;

    // Far above a null sink's silence (exact zeros) and far below the
    // quietest moment of the background loop.
    static constexpr double kAudible = 100.0;

private:
    double slice_;
    std::vector<double> rms_;
};
