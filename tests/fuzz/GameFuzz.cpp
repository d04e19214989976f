// score.sys through the whole program on the headless backend: the title
// menu's High Score button, then a game and its end, which reads the record
// and replaces it only when the score beats it.

#include "ScoreFileModel.h"

#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"
#include "support/RecordBoxes.h"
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

    g.start();
    g.backend.click(g.menu.CmdScore);
    const std::vector<std::string> boxes = g.boxes();
    const std::string shownPrefix = highScoreBox("").joined();
    if (boxes.size() != 1 || boxes[0].rfind(shownPrefix, 0) != 0)
        broken("the High Score button did not show one box with the record");
    // The box joins the record as text; a number shows as the reader made it.
    const std::optional<tk::Variant> record = vorlux::HighScoreFile(g.toolkit).read();
    if (!record)
        broken("a plain file in a writable folder could not be read");
    if (boxes[0].substr(shownPrefix.size()) != record->toText())
        broken("the High Score box does not show what the reader gives");
    if (const std::string why = whyNotTheRecord(*record, input.file.value_or("")); !why.empty())
        broken(why);
    if (const std::string why = whyNotLaidOut(input, g.dir(), input.file); !why.empty())
        broken("after High Score, " + why);

    g.backend.click(g.menu.CmdPlay);
    if (!g.game.loaded())
        broken("Play did not start a game");
    g.game.state().Score = input.score;
    g.backend.clearTranscript();
    g.backend.close(g.game);

    if (g.boxes() != joined(gameEndBoxes(input.score)))
        broken("the game end did not show the score and the credits alone");
    // Text is never beaten; empty counts as 0.
    const bool beaten = !record->isText() && record->number() < input.score;
    const std::optional<std::string> after = beaten ? recordLine(input.score) : input.file;
    if (const std::string why = whyNotLaidOut(input, g.dir(), after); !why.empty())
        broken(beaten ? "a beaten record was not replaced by the score's line: " + why
                      : "a record that stood was changed: " + why);
    if (!g.toolkit.ended() || !g.toolkit.loadedForms().empty())
        broken("the program did not end with the game");
    return 0;
}
