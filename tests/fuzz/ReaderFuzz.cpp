// score.sys straight through the reader and the writer, with no window
// loaded: many inputs a second for the rule that takes the record from the
// file, and for a record written over whatever was there, also at the end of
// a chain of links.

#include "ScoreFileModel.h"

#include "support/HeadlessGame.h"
#include "support/RecordLine.h"

#include "play/HighScoreFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace scorefile;
    const Input input = Input::parse(data, size);
    const auto broken = [&](const std::string& why) { fail(why, input); };

    HeadlessGame g;
    if (!lay(input, g.dir()))
        broken("the program directory could not be prepared");
    vorlux::HighScoreFile scores(g.toolkit);

    const std::optional<tk::Variant> record = scores.read();
    if (!record)
        broken("a plain file in a writable folder could not be read");
    if (const std::string why = whyNotTheRecord(*record, input.file.value_or("")); !why.empty())
        broken(why);
    if (const std::string why = whyNotLaidOut(input, g.dir(), input.file); !why.empty())
        broken("after the read, " + why);

    // The record at the end of the links holds the score's one line, and
    // nothing half-written lies beside it.
    scores.write(input.score);
    if (const std::string why = whyNotLaidOut(input, g.dir(), recordLine(input.score)); !why.empty())
        broken("after the write, " + why);
    const std::optional<tk::Variant> again = scores.read();
    if (!again || !again->isNumber() || again->number() != input.score)
        broken("the score just written does not read back");
    if (!g.boxes().empty())
        broken("a box was shown for a file that reads and writes");
    return 0;
}
