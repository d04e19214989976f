#pragma once

#include "support/GameEndBoxes.h"

#include <string>

// The boxes that speak of the record: what High Score shows, and why the
// record could not be read or written, told at High Score or at the game end.
// `name` is the file as the player is told it, often a full path.
BoxText highScoreBox(const std::string& shown);
BoxText unreadableRecordBox(const std::string& name, const std::string& why);
BoxText unwritableRecordBox(const std::string& name, const std::string& why);
