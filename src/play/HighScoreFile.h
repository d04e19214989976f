#pragma once

#include "toolkit/FileLock.h"
#include "toolkit/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tk {
class Toolkit;
}

namespace vorlux {

// score.sys in the program directory: the recorded highest score, one line
// as written, any number of values as read. The last value read is the
// record. A missing file holds no record. A file that cannot be read or
// written is reported to the player in a message box and left as it is.
//
// Copies of the game may share the file. A read holds a shared lock on it,
// and the game end holds an exclusive one from its read to the end of its
// write (beginUpdate, endUpdate), so that two games ending together cannot
// lose the higher score. No box is shown while a lock is held: another copy
// would wait on the player to close it.
class HighScoreFile {
public:
    explicit HighScoreFile(tk::Toolkit& toolkit) : toolkit_(toolkit) {}

    // The record, empty when the file holds none; no value when the file
    // could not be read (the player is told why).
    std::optional<tk::Variant> read();
    // Replaces the file's content with the one line that holds score.
    void write(std::int16_t score);
    // "The highest score is: " and the record, in a message box.
    void show();

    // Waits until no other copy of the game reads or writes the file, and
    // keeps them waiting until endUpdate, which also shows what went wrong.
    void beginUpdate();
    void endUpdate();

private:
    std::string path(const char* name) const;
    tk::FileLock lock(tk::FileLock::Mode mode) const;
    void report(const std::string& path, const std::string& what, const std::string& reason);
    void tell();

    tk::Toolkit& toolkit_;
    tk::FileLock update_;
    std::vector<std::string> untold_;
};

}  // namespace vorlux
