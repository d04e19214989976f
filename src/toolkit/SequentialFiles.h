#pragma once

#include "toolkit/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tk {

// Numbered sequential text files. Names are found without regard to case, as
// on the system the game was first written for, so "Score.sys" and
// "score.sys" are one file on any file system. A file opened for output
// replaces the old one only when it is closed, in one step: a crash in
// between leaves the old content whole, and the next write of the file clears
// away what the crashed one left beside it.
class SequentialFiles {
public:
    enum class Mode { Input, Output };

    struct Status {
        bool ok = true;
        bool notFound = false;
        std::string reason;  // for the player, when not ok
        explicit operator bool() const { return ok; }
    };

    SequentialFiles();
    ~SequentialFiles();

    Status open(int number, const std::string& path, Mode mode);
    // True when file number has nothing more to read.
    bool eof(int number);
    // The next value: it ends at a comma or a line end (CR LF, LF or CR) and
    // the read moves past that; spaces around it are skipped. A decimal number
    // becomes a number, anything else text, nothing at all empty.
    Variant input(int number);
    // Sign position (a space or a minus) then the digits, then CR LF.
    void printNumber(int number, std::int16_t value);
    Status close(int number);

    // The name under which path is found: an existing file whose name
    // differs only in case, else path itself.
    static std::string resolve(const std::string& path);

    // A value longer than this is cut, so that any file reads in bounded memory.
    static constexpr std::size_t kMaxValueLength = 1024;

private:
    struct OpenFile;
    std::map<int, std::unique_ptr<OpenFile>> files_;
};

}  // namespace tk
