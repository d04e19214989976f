/*
 * These author credit strings serve the title menu's second label and the farewell box shown at
 * the game end.
 */
#pragma once

#include <string>

namespace vorlux {

inline const std::string kAuthor = "the Vorlux team";

inline std::string creditLine()
{
    return "By " + kAuthor;
}

inline std::string creditMessage()
{
    return "Thank you for playing 'Vorlux', a game by " + kAuthor + ".";
}

}  // namespace vorlux
