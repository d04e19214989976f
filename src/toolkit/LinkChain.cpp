/*
 * Resolves a path one symbolic link at a time with lstat and readlink, recording how many links it
 * passed, where it stopped and why, and turns that into sentences for the player. folderOf and
 * nameOf split paths at the last slash and are used both here and by callers that lock or replace
 * the target.
 */
#include "toolkit/LinkChain.h"

#include <unistd.h>

#include <cerrno>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace tk {

namespace {

// Maps a file type that is not a link to an End; any type not listed counts as Unreachable.
LinkChain::End endOf(mode_t mode)
{
    if (S_ISREG(mode))
        return LinkChain::End::File;
    if (S_ISDIR(mode))
        return LinkChain::End::Folder;
    if (S_ISFIFO(mode))
        return LinkChain::End::Pipe;
    if (S_ISSOCK(mode))
        return LinkChain::End::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return LinkChain::End::Device;
    return LinkChain::End::Unreachable;
}

std::string readLink(const std::string& path, int& error)
{
    // readlink adds no terminator and cuts long targets short without error, so a result that
    // fills the buffer may be truncated; the buffer doubles until the result fits with room to
    // spare. A 300-byte target fills 256, then fits in 512.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) {
            error = errno;
            return {};
        }
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

// For example, "a/b" gives "a", "/b" gives "/" and "b" gives "."; for "a/" the last slash is the
// trailing one, so it gives "a".
std::string LinkChain::folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string LinkChain::nameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

LinkChain LinkChain::follow(const std::string& path)
{
    LinkChain chain;
    chain.named_ = path;
    chain.target_ = path;
    // Links met so far, by identity: a loop is seen however long it is, and a
    // long chain that does not loop is followed to its end.
    std::set<std::pair<dev_t, ino_t>> passed;
    for (;;) {
        struct stat st {};
        if (::lstat(chain.target_.c_str(), &st) != 0) {
            chain.error_ = errno;
            // A name under something that is not a folder is no file either.
            chain.end_ = errno == ENOENT || errno == ENOTDIR ? End::Missing : End::Unreachable;
            return chain;
        }
        if (!S_ISLNK(st.st_mode)) {
            chain.status_ = st;
            chain.end_ = endOf(st.st_mode);
            return chain;
        }
        if (!passed.insert({st.st_dev, st.st_ino}).second) {
            chain.end_ = End::Loop;
            return chain;
        }
        int error = 0;
        std::string next = readLink(chain.target_, error);
        if (error != 0) {
            chain.error_ = error;
            chain.end_ = End::Unreachable;
            return chain;
        }
        // A relative link is relative to the folder that holds it.
        if (next.empty() || next[0] != '/')
            next = folderOf(chain.target_) + "/" + next;
        chain.target_ = std::move(next);
        // links_ counts the links followed, so throughLinks is false only when path itself was not
        // a link.
        ++chain.links_;
    }
}

std::string LinkChain::subject() const
{
    return throughLinks() ? "it is a link to " + target_ + ", which" : "it";
}

std::string LinkChain::whyNotAFile() const
{
    switch (end_) {
    case End::File:
    case End::Missing:
        return {};
    case End::Folder:
        return subject() + " is a folder, not a file";
    case End::Pipe:
        return subject() + " is a named pipe (FIFO), not a file";
    case End::Socket:
        return subject() + " is a socket, not a file";
    case End::Device:
        return subject() + " is a device, not a file";
    case End::Loop:
        return "its links lead round in a circle";
    case End::Unreachable:
        break;
    }
    // Unreachable, and any value outside the cases, names the saved error through the generic
    // category.
    return subject() + " cannot be reached: " + std::error_code(error_, std::generic_category()).message();
}

}  // namespace tk
