#pragma once

#include "play/HighScoreFile.h"
#include "play/PlayState.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Menu.h"
#include "toolkit/Timer.h"

#include <cstdint>

namespace tk {
class PictureBox;
}

namespace vorlux {

class MenuFrm;
class PicFrm;

// The play window: the ship at the bottom, the demon at the top, the score
// label, the demon timer, the game timer and the File and Options menus.
class GameFrm : public tk::Form {
public:
    GameFrm(tk::Toolkit& toolkit, PicFrm& pictures, MenuFrm& menu);

    void DrawDemon();
    void DrawShip();
    void Fire();
    void Newgame();
    // The game end: silence, the score, the credits, the record brought up to
    // date, and the title menu and the sprite store let go.
    void QuitGame();
    void Writedata();

    const PlayState& state() const { return play_; }
    PlayState& state() { return play_; }

    tk::Timer Target{*this, {1000, true}};
    tk::Timer Timer{*this, {65535, true}};
    tk::Label Label2{*this,
                     {.place = {360, 8, 81, 17},
                      .caption = "SCORE:",
                      .foreColour = 0xFFFFFF,
                      .alignment = tk::Label::Alignment::Centre,
                      .transparent = true}};
    tk::Label ScoreBox{*this,
                       {.place = {360, 24, 81, 33},
                        .foreColour = 0x00FF00,
                        .alignment = tk::Label::Alignment::Left,
                        .transparent = true,
                        .border = true,
                        .font = tk::Font{"Comic Sans MS", 18, 400}}};
    tk::Menu mnufile{*this, {.caption = "&File"}};
    tk::Menu mnumain{*this, {.caption = "Main &Menu", .parent = &mnufile}};
    tk::Menu mnuhelp{*this, {.caption = "&Help", .parent = &mnufile, .shortcut = "Ctrl+H"}};
    tk::Menu mnuquit{*this, {.caption = "&Quit", .parent = &mnufile}};
    tk::Menu mnuoptions{*this, {.caption = "&Options"}};
    tk::Menu mnuplaysound{*this, {.caption = "Enable &Sound FX", .parent = &mnuoptions, .shortcut = "Ctrl+E"}};
    tk::Menu mnunosound{*this, {.caption = "&Disable Sound FX", .parent = &mnuoptions, .shortcut = "Ctrl+D"}};

protected:
    void Form_Load() override;
    void Form_Unload(std::int16_t& cancel) override;
    void Form_KeyDown(std::int16_t keyCode, std::int16_t shift) override;
    void Form_KeyUp(std::int16_t keyCode, std::int16_t shift) override;

private:
    friend struct GameFrmTestAccess;

    void Target_Timer();
    void Timer_Timer();
    void mnumain_Click();
    void mnuhelp_Click();
    void mnuquit_Click();
    void mnuplaysound_Click();
    void mnunosound_Click();

    // Nothing calls these two; they stay as the game's authors left them.
    void ShowHighScore();
    void AskNewgame();

    void DrawSprite(tk::PictureBox& mask, tk::PictureBox& sprite, const tk::Variant& x, const std::int32_t& y);
    std::string soundPath() const;

    tk::Toolkit& toolkit_;
    PicFrm& pictures_;
    MenuFrm& menu_;
    HighScoreFile highScores_;
    PlayState play_;
};

}  // namespace vorlux
