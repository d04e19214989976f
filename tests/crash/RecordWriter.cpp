// Writes the high-score record over and over through the game's own writer,
// cycling through the values given, and writes one byte to standard output
// after each record is in place. It never stops by itself: the crash test
// kills it.
//
//   vorlux_record_writer PROGRAM_DIRECTORY VALUE...

#include "support/HeadlessGame.h"

#include "play/HighScoreFile.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " PROGRAM_DIRECTORY VALUE...\n";
        return 2;
    }
    std::vector<std::int16_t> values;
    for (int i = 2; i < argc; ++i) {
        std::int16_t v = 0;
        const char* end = argv[i] + std::strlen(argv[i]);
        if (std::from_chars(argv[i], end, v).ptr != end) {
            std::cerr << "not a 16-bit value: " << argv[i] << "\n";
            return 2;
        }
        values.push_back(v);
    }

    HeadlessGame g(argv[1]);
    vorlux::HighScoreFile record(g.toolkit);

    for (std::size_t i = 0;; i = (i + 1) % values.size()) {
        record.write(values[i]);
        // The writer tells the player in a box when it fails; here that is fatal.
        if (!g.backend.transcript().empty()) {
            std::cerr << g.backend.transcript().back().text << "\n";
            return 1;
        }
        if (::write(STDOUT_FILENO, "w", 1) != 1)
            return 1;
    }
}
