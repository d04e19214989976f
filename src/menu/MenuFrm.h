#pragma once

#include "toolkit/CommandButton.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"

namespace vorlux {

class GameFrm;

// The title menu the program opens on. It keeps nothing: every showing
// builds it afresh.
class MenuFrm : public tk::Form {
public:
    MenuFrm(tk::Toolkit& toolkit, GameFrm& game);

    tk::Label Label1;
    tk::Label Label2;
    // Tab order Play, Help, High Score, Quit, unlike the order on screen.
    tk::CommandButton CmdPlay{*this, {{184, 128, 81, 33}, "Play", 0}};
    tk::CommandButton CmdScore{*this, {{184, 176, 81, 33}, "High Score", 2}};
    tk::CommandButton CmdHelp{*this, {{184, 224, 81, 33}, "Help", 1}};
    tk::CommandButton CmdQuit{*this, {{184, 272, 81, 33}, "Quit", 3}};

private:
    void CmdPlay_Click();
    void CmdScore_Click();
    void CmdHelp_Click();
    void CmdQuit_Click();

    tk::Toolkit& toolkit_;
    GameFrm& game_;
};

}  // namespace vorlux
