#pragma once

#include <sys/stat.h>

#include <string>

namespace tk {

// A file name followed through its symbolic links, however many, to what it
// finally names. Names are bytes, as the system gives them: a folder whose
// name is not UTF-8 is as good as any other.
class LinkChain {
public:
    enum class End {
        File,         // a regular file
        Missing,      // nothing there: no file yet, or a dangling link
        Folder,
        Pipe,
        Socket,
        Device,
        Loop,         // the links lead back to one already passed
        Unreachable,  // the system would not say; see error()
    };

    static LinkChain follow(const std::string& path);

    const std::string& named() const { return named_; }
    const std::string& target() const { return target_; }
    bool throughLinks() const { return links_ > 0; }
    End end() const { return end_; }
    int error() const { return error_; }
    // Of the target; only for File and the other kinds that exist.
    const struct stat& status() const { return status_; }

    // For the player: "it", or "it is a link to TARGET, which" where the name
    // leads through links, to begin a sentence about the target.
    std::string subject() const;
    // Why this is not a file to read or write, for the player: "it is a
    // folder, not a file"; empty for a file, or where nothing is yet.
    std::string whyNotAFile() const;

    // The folder part of path ("." for a bare name), and the last part.
    static std::string folderOf(const std::string& path);
    static std::string nameOf(const std::string& path);

private:
    std::string named_;
    std::string target_;
    int links_ = 0;
    End end_ = End::Missing;
    int error_ = 0;
    struct stat status_ {};
};

}  // namespace tk
