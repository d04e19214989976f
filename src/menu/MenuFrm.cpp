/*
 * Builds the title menu: two transparent labels over the starfield picture and four buttons, whose
 * clicks are wired up in the constructor. Play hands over to the play window. High Score reads the
 * record through a new HighScoreFile and shows it. Help shows a message box, and Quit shows one
 * and then ends the program.
 */
#include "menu/MenuFrm.h"

#include "play/Credits.h"
#include "play/GameFrm.h"
#include "play/HighScoreFile.h"
#include "toolkit/Toolkit.h"

namespace vorlux {

MenuFrm::MenuFrm(tk::Toolkit& toolkit, GameFrm& game)
    : tk::Form(toolkit, {.caption = "Vorlux", .client = {105, 56, 449, 449}, .picture = "starfield.bmp"}),
      Label1(*this, {.place = {0, 8, 449, 57},
                     .caption = "VORLUX",
                     .foreColour = 0x00FF00,
                     .alignment = tk::Label::Alignment::Centre,
                     .transparent = true,
                     .font = tk::Font{"Westminster", 36, 500}}),
      Label2(*this, {.place = {0, 64, 449, 33},
                     .caption = creditLine(),
                     .foreColour = 0xFFFFFF,
                     .alignment = tk::Label::Alignment::Centre,
                     .transparent = true,
                     .font = tk::Font{"Comic Sans MS", 15.75, 400}}),
      toolkit_(toolkit), game_(game)
{
    CmdPlay.onClick([this] { CmdPlay_Click(); });
    CmdScore.onClick([this] { CmdScore_Click(); });
    CmdHelp.onClick([this] { CmdHelp_Click(); });
    CmdQuit.onClick([this] { CmdQuit_Click(); });
}

void MenuFrm::CmdPlay_Click()
{
    // The menu goes first. The game end unloads it once more through QuitGame.
    Unload();
    game_.Show();
}

void MenuFrm::CmdScore_Click()
{
    // Each click gets a new HighScoreFile, so no lock or queued message carries over from an
    // earlier click.
    HighScoreFile(toolkit_).show();
}

void MenuFrm::CmdHelp_Click()
{
    toolkit_.MsgBox("Please refer to README.TXT for help.");
}

void MenuFrm::CmdQuit_Click()
{
    toolkit_.MsgBox("Bye!");
    toolkit_.End();
}

}  // namespace vorlux
