// score.sys straight through the reader and the writer, with no window
// loaded: many inputs a second for the rule that takes the record from the
// file, and for a record written over whatever was there.

#include "ScoreFileModel.h"

#include "play/HighScoreFile.h"
#include "support/HeadlessGame.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace scorefile;
    const Input input = Input::parse(data, size);
    const auto broken = [&](const std::string& why) { fail(why, input); };
    const std::string before = input.file.value_or("<missing>");

    HeadlessGame g;
    if (input.file)
        g.writeFile("score.sys", *input.file);
    if (g.readFile("score.sys") != before)
        broken("the program directory could not be prepared");
    vorlux::HighScoreFile scores(g.toolkit);

    const std::optional<tk::Variant> record = scores.read();
    if (!record)
        broken("a plain file in a writable folder could not be read");
    if (const std::string why = whyNotTheRecord(*record, input.file.value_or("")); !why.empty())
        broken(why);
    if (g.readFile("score.sys") != before)
        broken("reading changed the file");

    scores.write(input.score);
    if (g.readFile("score.sys") != recordLine(input.score))
        broken("the written file is not the score's one line");
    // One file under one of its two spellings, and nothing half-written beside it.
    const std::vector<std::string> left = g.files();
    if (left.size() != 1 || QString::fromStdString(left[0]).compare("score.sys", Qt::CaseInsensitive) != 0)
        broken("the program directory holds something besides score.sys");
    const std::optional<tk::Variant> again = scores.read();
    if (!again || !again->isNumber() || again->number() != input.score)
        broken("the score just written does not read back");
    if (!g.boxes().empty())
        broken("a box was shown for a file that reads and writes");
    return 0;
}
