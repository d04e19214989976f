#pragma once

#include "toolkit/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tk {

// Numbered sequential text files. Names are bytes, found without regard to
// the case of their last part, as on the system the game was first written
// for, so "Score.sys" and "score.sys" are one file on any file system.
//
// Links are followed to the file at the end of the chain, which is what is
// read and replaced; no link is ever replaced. Only regular files are read
// or written: a named pipe, a socket, a device or a folder is refused
// without being opened for its content, so nothing blocks or runs away.
//
// Output replaces the file only when it is closed. Where the folder allows
// it, that happens in one step (a temporary of this writer's own beside the
// file, renamed over it), so a crash leaves the old content whole; the next
// write clears away what a killed one left. Where the file may be written but
// its folder not (a file shared from a folder of the system's), the file
// is rewritten in place. A file the player may not write is never replaced.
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

    // The name under which path is found: an existing entry whose last part
    // differs only in case (the first in byte order where there are several),
    // else path itself.
    static std::string resolve(const std::string& path);

    // A value longer than this is cut, so that any file reads in bounded memory.
    static constexpr std::size_t kMaxValueLength = 1024;

private:
    struct OpenFile;
    std::map<int, std::unique_ptr<OpenFile>> files_;
};

}  // namespace tk
