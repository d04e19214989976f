#pragma once

#include "toolkit/Variant.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tk {
class Toolkit;
}

namespace vorlux {

// score.sys in the program directory: the recorded highest score, one line
// as written, any number of values as read. The last value read is the
// record. A missing file holds no record. A file that cannot be read or
// written is reported to the player in a message box and left as it is.
class HighScoreFile {
public:
    explicit HighScoreFile(tk::Toolkit& toolkit) : toolkit_(toolkit) {}

    // The record, empty when the file holds none; no value when the file
    // could not be read (the player has been told why).
    std::optional<tk::Variant> read();
    // Replaces the file with the one line that holds score.
    void write(std::int16_t score);
    // "The highest score is: " and the record, in a message box.
    void show();

private:
    void report(const std::string& path, const std::string& what, const std::string& reason);

    tk::Toolkit& toolkit_;
};

}  // namespace vorlux
