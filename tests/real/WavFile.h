#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM WAV file read whole. A recording cut off before its header was
// brought up to date (a data size of 0 or beyond the file) is read to the end.
class WavFile {
public:
    // False, with the reason in error(), when the file is not 16-bit PCM WAV.
    bool load(const std::string& path);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    // Frames, each of channels() samples.
    std::size_t frames() const { return channels_ ? samples_.size() / channels_ : 0; }
    double seconds() const { return rate_ ? static_cast<double>(frames()) / rate_ : 0.0; }
    // The first channel of each frame.
    std::int16_t sample(std::size_t frame) const { return samples_[frame * channels_]; }
    const std::string& error() const { return error_; }

private:
    int rate_ = 0;
    int channels_ = 0;
    std::vector<std::int16_t> samples_;
    std::string error_;
};
