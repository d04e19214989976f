/*
 * Builds the three record boxes, each titled "Vorlux", by setting the shown score, or the file
 * name and reason, into fixed wording.
 */
#include "support/RecordBoxes.h"

BoxText highScoreBox(const std::string& shown)
{
    return {"Vorlux", "The highest score is: " + shown};
}

BoxText unreadableRecordBox(const std::string& name, const std::string& why)
{
    return {"Vorlux", "The high-score file " + name + " could not be read: " + why + "."};
}

BoxText unwritableRecordBox(const std::string& name, const std::string& why)
{
    return {"Vorlux", "The high-score file " + name + " could not be written: " + why + "."};
}
