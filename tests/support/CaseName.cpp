/*
 * Maps a case name to a gtest name by turning each non-alphanumeric byte into '_'.
 */
#include "support/CaseName.h"

#include <cctype>

std::string testNameOf(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return out;
}
