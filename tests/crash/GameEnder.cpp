// One copy of the game reaching its end with a given score: it waits for a
// byte on standard input (so that several copies can be let go at once),
// then plays a game on the headless backend, sets the score and closes the
// play window, which runs the game end and with it the record's update.
// Any box beyond the score and the credits goes to standard error, and the
// program then ends with status 1.
//
//   vorlux_game_ender PROGRAM_DIRECTORY SCORE

#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    std::int16_t score = 0;
    const char* end = argc == 3 ? argv[2] + std::strlen(argv[2]) : nullptr;
    if (argc != 3 || std::from_chars(argv[2], end, score).ptr != end) {
        std::cerr << "usage: " << argv[0] << " PROGRAM_DIRECTORY SCORE\n";
        return 2;
    }
    HeadlessGame g(argv[1]);
    g.play();
    char go;
    if (::read(STDIN_FILENO, &go, 1) != 1)
        return 2;
    g.game.state().Score = score;
    g.backend.close(g.game);

    if (g.boxes() != joined(gameEndBoxes(score))) {
        for (const std::string& box : g.boxes())
            std::cerr << box << "\n";
        return 1;
    }
    return 0;
}
