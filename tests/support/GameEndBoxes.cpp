/*
 * Builds the boxes expected at a game's end, the score box followed by the credits box, whose text
 * comes from creditMessage().
 */
#include "support/GameEndBoxes.h"

#include "play/Credits.h"

BoxText scoreBox(int score)
{
    return {"Vorlux", "Your score was: " + std::to_string(score)};
}

BoxText creditsBox()
{
    return {"Bye!", vorlux::creditMessage()};
}

std::vector<BoxText> gameEndBoxes(int score)
{
    return {scoreBox(score), creditsBox()};
}

std::vector<std::string> joined(const std::vector<BoxText>& boxes)
{
    std::vector<std::string> out;
    for (const BoxText& box : boxes)
        out.push_back(box.joined());
    return out;
}
