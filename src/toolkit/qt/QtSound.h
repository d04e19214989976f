#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QSoundEffect;

namespace tk {

// The background sound on Qt Multimedia. A file that is missing or cannot be
// played, or a machine without sound, plays nothing and is no error.
class QtSound {
public:
    QtSound();
    ~QtSound();

    std::int32_t play(const std::string& path, std::uint32_t flags);
    void stop();

private:
    std::unique_ptr<QSoundEffect> effect_;
    // The file stays open while it plays; the player is handed this process's
    // name for the open file, which is plain ASCII whatever bytes the
    // folder's name holds.
    int fd_ = -1;
};

}  // namespace tk
