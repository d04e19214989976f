#pragma once

#include <ostream>
#include <string>
#include <vector>

// A message box as the player reads it.
struct BoxText {
    std::string title;
    std::string text;

    // "title|text", the form in which HeadlessGame::boxes() lists them.
    std::string joined() const { return title + "|" + text; }
    bool operator==(const BoxText&) const = default;
    friend void PrintTo(const BoxText& box, std::ostream* os) { *os << '"' << box.joined() << '"'; }
};

// The boxes that end every game, whichever way it ends: the score, then the
// credits. Not for the initialiser of a static: the credits are made from a
// static of the game's, which may not be set yet.
BoxText scoreBox(int score);
BoxText creditsBox();
std::vector<BoxText> gameEndBoxes(int score);

std::vector<std::string> joined(const std::vector<BoxText>& boxes);
