/*
 * Reads a whole WAV file into memory, checks the RIFF and WAVE tags, then walks the chunks from
 * byte 12. It takes the format from a "fmt " chunk and the samples from the first "data" chunk
 * after it. On success load() fills rate_, channels_ and samples_, which the accessors read;
 * samples_ holds the channels interleaved, with each frame starting at its first channel. On any
 * failure it sets error_ and returns false.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The top byte is widened to uint32 before the shift by 24, so its high bit does not land in the
// sign bit of an int.
std::uint32_t le32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool WavFile::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = "cannot open " + path;
        return false;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error_ = path + " is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    std::size_t pos = 12;
    // Each chunk has an 8-byte header: a four-letter id, then the body size in little-endian
    // order. The loop stops when fewer than 8 bytes remain.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const std::uint32_t size = le32(chunk + 4);
        const std::size_t body = pos + 8;
        // The fields are read at body offsets 0, 2, 4 and 14. A chunk shorter than 16 bytes, or
        // one cut off by the end of the file, is passed over like an unknown chunk.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            const std::uint16_t format = le16(bytes.data() + body);
            channels_ = le16(bytes.data() + body + 2);
            rate_ = static_cast<int>(le32(bytes.data() + body + 4));
            const std::uint16_t bits = le16(bytes.data() + body + 14);
            if (format != 1 || bits != 16 || channels_ < 1) {
                error_ = path + " is not 16-bit PCM";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error_ = path + " has its data before its format";
                return false;
            }
            std::size_t length = size;
            // For example, with a 1000-byte file, a body at 44 and a size of 0, length becomes
            // 956.
            if (length == 0 || body + length > bytes.size())
                length = bytes.size() - body;
            // Drops a trailing part frame: with 2 channels a length of 957 becomes 956, which is
            // 239 whole frames.
            length -= length % (2 * static_cast<std::size_t>(channels_));
            samples_.resize(length / 2);
            for (std::size_t i = 0; i < samples_.size(); ++i)
                samples_[i] = static_cast<std::int16_t>(le16(bytes.data() + body + 2 * i));
            return true;
        }
        // Chunk bodies are padded to an even length, so a size of 7 puts the next chunk at body +
        // 8.
        pos = body + size + (size & 1);
    }
    error_ = path + " holds no sound data";
    return false;
}
