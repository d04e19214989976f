#pragma once

#include "toolkit/LinkChain.h"

#include <string>

namespace tk {

// New content for the regular file at the end of a chain of links, or for a
// file that does not exist yet. Where the folder allows it, the content goes
// to a temporary of this writer's own beside the file, which is renamed over
// it: one step, so a crash leaves the old content or the new. Where the file
// may be written but its folder not, the file is rewritten in place, as a
// rename cannot be made there. Nothing that is not a regular file is ever
// made or replaced, and no link is. Dropped without commit(), the file stays
// as it was.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Empty when the file can take new content, else why not, for the player.
    std::string prepare(const LinkChain& chain);
    std::string commit(const std::string& content);

private:
    std::string makeTemporary(const LinkChain& chain);
    std::string commitInPlace(const std::string& content);
    std::string commitByRename(const std::string& content);
    void abandon();

    std::string target_;
    std::string temporary_;  // empty when the file is rewritten in place
    int fd_ = -1;
};

}  // namespace tk
