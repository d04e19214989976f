/*
 * Takes a blocking flock on the folder that holds a path's final target; any failure leaves the
 * lock unheld.
 */
#include "toolkit/FileLock.h"

#include "toolkit/LinkChain.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tk {

FileLock::FileLock(const std::string& path, Mode mode)
{
    // For a missing file, follow stops at the missing name, so its folder is still what gets
    // locked.
    const std::string folder = LinkChain::folderOf(LinkChain::follow(path).target());
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    int result;
    // flock waits, and a signal that interrupts the wait makes it try again rather than give up.
    do
        result = ::flock(fd_, mode == Mode::Exclusive ? LOCK_EX : LOCK_SH);
    while (result != 0 && errno == EINTR);
    // Any other failure closes the folder, so held() reports false.
    if (result != 0)
        release();
}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void FileLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace tk
