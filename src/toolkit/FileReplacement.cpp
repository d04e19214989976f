#include "toolkit/FileReplacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

namespace tk {

namespace {

constexpr std::size_t kTemporarySuffix = 6;

std::string systemText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// Why a file could not be made in folder, in plain words that name the folder
// where the fault lies with it.
std::string why(int error, const std::string& folder)
{
    switch (error) {
    case ENOENT:
        return "there is no folder " + folder;
    case ENOTDIR:
        return folder + " is not a folder";
    case EACCES:
    case EPERM:
        return "the folder " + folder + " may not be written to (" + systemText(error) + ")";
    default:
        return systemText(error);
    }
}

// ".NAME." and six letters or digits: the temporaries of writers of NAME.
std::string temporaryPrefix(const std::string& target)
{
    return "." + LinkChain::nameOf(target) + ".";
}

bool isTemporaryOf(const std::string& entry, const std::string& prefix)
{
    if (entry.size() != prefix.size() + kTemporarySuffix || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

std::string randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(kTemporarySuffix, 'x');
    for (char& c : suffix)
        c = letters[pick(engine)];
    return suffix;
}

// A writer holds a lock on its temporary until the temporary has taken the
// file's place, so one that can be locked was left by a writer that died.
void clearAbandonedTemporaries(const std::string& folder, const std::string& target)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = temporaryPrefix(target);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, prefix))
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The folder's permissions let this user put another file in the target's
// place. In a sticky folder (such as /tmp) only the owner of the file or of
// the folder may.
bool mayRenameOver(const std::string& folder, const struct stat& file)
{
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0)
        return false;
    const uid_t me = ::geteuid();
    return !(dir.st_mode & S_ISVTX) || me == 0 || file.st_uid == me || dir.st_uid == me;
}

bool writeAll(int fd, const std::string& bytes, off_t at)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileReplacement::~FileReplacement()
{
    abandon();
}

std::string FileReplacement::prepare(const LinkChain& chain)
{
    abandon();
    if (std::string refused = chain.whyNotAFile(); !refused.empty())
        return refused;
    target_ = chain.target();
    const std::string folder = LinkChain::folderOf(target_);
    if (chain.end() == LinkChain::End::Missing) {
        if (std::string failed = makeTemporary(chain); !failed.empty())
            return chain.subject() + (chain.throughLinks() ? " does not exist and cannot be made: "
                                                          : " does not exist yet and cannot be made: ") +
                   failed;
        return {};
    }
    // The rename of a temporary needs only the folder's permission; the
    // player's right to change this file is asked of the file itself.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        const std::string reason = " (" + systemText(errno) + ")";
        return chain.throughLinks() ? chain.subject() + " you may not write to" + reason
                                    : "you may not write to it" + reason;
    }
    if (mayRenameOver(folder, chain.status())) {
        if (std::string failed = makeTemporary(chain); !failed.empty())
            return "its temporary file could not be made: " + failed;
        return {};
    }
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return chain.subject() + " could not be opened: " + systemText(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        abandon();
        return chain.subject() + " is no longer a file";
    }
    return {};
}

std::string FileReplacement::makeTemporary(const LinkChain& chain)
{
    const std::string folder = LinkChain::folderOf(target_);
    clearAbandonedTemporaries(folder, target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = folder + "/" + temporaryPrefix(target_) + randomSuffix();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return why(errno, folder);
        }
        // Between the open and the lock another writer may have taken this
        // for an abandoned temporary and removed it; then take another.
        struct stat st {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        // The file keeps the permissions it had.
        if (chain.end() == LinkChain::End::File)
            ::fchmod(fd, chain.status().st_mode & 0777);
        fd_ = fd;
        temporary_ = name;
        return {};
    }
    return "no free name for a temporary file in " + folder;
}

std::string FileReplacement::commit(const std::string& content)
{
    if (fd_ < 0)
        return "it was not opened for writing";
    std::string failed = temporary_.empty() ? commitInPlace(content) : commitByRename(content);
    abandon();
    return failed;
}

std::string FileReplacement::commitInPlace(const std::string& content)
{
    if (!writeAll(fd_, content, 0) || ::ftruncate(fd_, static_cast<off_t>(content.size())) != 0 ||
        ::fsync(fd_) != 0)
        return "the new content could not be written into it: " + systemText(errno);
    return {};
}

std::string FileReplacement::commitByRename(const std::string& content)
{
    // On the disk before it takes the file's place, or a power cut soon after
    // could leave an empty file where the old one was.
    if (!writeAll(fd_, content, 0) || ::fsync(fd_) != 0)
        return "the new content could not be written to its temporary file " + temporary_ + ": " +
               systemText(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return "its temporary file " + temporary_ + " could not take its place: " + systemText(errno);
    temporary_.clear();
    return {};
}

void FileReplacement::abandon()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace tk
