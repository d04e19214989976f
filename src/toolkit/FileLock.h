#pragma once

#include <string>

namespace tk {

// An advisory lock that copies of the game take on the folder that holds a
// file (flock), so that one copy's read, compare and replace of the file is
// one step for the others. The folder is locked, not the file, because
// replacing a file puts a new one in its place, which a lock on the old one
// would not cover. Waits for the lock; where the folder cannot be opened
// (no right to read it) there is nothing to lock and the work goes on.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    // The folder of what path finally names, through its links.
    FileLock(const std::string& path, Mode mode);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

}  // namespace tk
