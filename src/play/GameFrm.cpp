#include "play/GameFrm.h"

#include "menu/MenuFrm.h"
#include "play/Credits.h"
#include "play/PicFrm.h"
#include "toolkit/BitBlt.h"
#include "toolkit/Convert.h"
#include "toolkit/SoundFlags.h"
#include "toolkit/Toolkit.h"

#include <cmath>
#include <limits>

namespace vorlux {

namespace {
constexpr std::int16_t kLeft = 37;
constexpr std::int16_t kRight = 39;
constexpr std::int16_t kSpace = 32;
constexpr std::int16_t kEscape = 27;
}  // namespace

GameFrm::GameFrm(tk::Toolkit& toolkit, PicFrm& pictures, MenuFrm& menu)
    : tk::Form(toolkit,
               {.caption = "Vorlux", .client = {105, 75, 449, 462}, .backColour = 0x000000,
                .foreColour = 0xFFFFFF, .picture = "starfield.bmp", .icon = "vorlux.ico"}),
      toolkit_(toolkit), pictures_(pictures), menu_(menu), highScores_(toolkit)
{
    Target.onTimer([this] { Target_Timer(); });
    Timer.onTimer([this] { Timer_Timer(); });
    mnumain.onClick([this] { mnumain_Click(); });
    mnuhelp.onClick([this] { mnuhelp_Click(); });
    mnuquit.onClick([this] { mnuquit_Click(); });
    mnuplaysound.onClick([this] { mnuplaysound_Click(); });
    mnunosound.onClick([this] { mnunosound_Click(); });
}

std::string GameFrm::soundPath() const
{
    // Where the program's own folder is unknown there is no sound to play:
    // a file of that name anywhere else is not the game's.
    const std::string dir = toolkit_.programDirectory();
    return dir.empty() ? std::string() : dir + "/BPULSE.WAV";
}

void GameFrm::Form_Load()
{
    play_.ShipY = 368;
    play_.BulletY = play_.ShipY - 200;
    play_.Score = 0;
    ScoreBox.setCaption(tk::decimalText(play_.Score));
    play_.SoundOn = -1;
    const std::string sound = soundPath();
    if (play_.SoundOn == -1 && !sound.empty())
        toolkit_.sndPlaySound(sound, tk::SND_ASYNC | tk::SND_LOOP);
    DrawShip();
}

void GameFrm::Form_Unload(std::int16_t&)
{
    QuitGame();
}

void GameFrm::Form_KeyDown(std::int16_t keyCode, std::int16_t)
{
    Cls();
    play_.BulletX = play_.ShipX;
    ScoreBox.setCaption(tk::decimalText(play_.Score));
    DrawShip();
    DrawDemon();
    switch (keyCode) {
    case kLeft:
        if (play_.ShipX > 20)
            play_.ShipX = play_.ShipX - 40;
        break;
    case kRight:
        if (play_.ShipX < 380)
            play_.ShipX = play_.ShipX + 40;
        break;
    case kSpace:
        Fire();
        break;
    case kEscape:
        // Leaving ends the game the way closing the window does: the unload
        // runs the game end once and the window goes with it.
        Unload();
        break;
    default:
        break;
    }
}

void GameFrm::Form_KeyUp(std::int16_t, std::int16_t)
{
    Cls();
    DrawShip();
    DrawDemon();
}

void GameFrm::DrawSprite(tk::PictureBox& mask, tk::PictureBox& sprite, const tk::Variant& x, const std::int32_t& y)
{
    tk::Surface& window = hDC();
    float width = mask.ScaleWidth();
    float height = mask.ScaleHeight();
    const tk::Surface& maskSurface = mask.hDC();
    tk::BitBlt(window, x.toInt32(), y, tk::toInt32(width), tk::toInt32(height), maskSurface, 0, 0, tk::SRCAND);

    tk::Surface& windowAgain = hDC();
    width = sprite.ScaleWidth();
    height = sprite.ScaleHeight();
    const tk::Surface& spriteSurface = sprite.hDC();
    tk::BitBlt(windowAgain, x.toInt32(), y, tk::toInt32(width), tk::toInt32(height), spriteSurface, 0, 0,
               tk::SRCPAINT);
}

void GameFrm::DrawShip()
{
    DrawSprite(pictures_.PicShipMask, pictures_.PicShipSprite, play_.ShipX, play_.ShipY);
}

void GameFrm::DrawDemon()
{
    DrawSprite(pictures_.PicDemonMask, pictures_.PicDemonSprite, play_.DemonX, play_.DemonY);
}

void GameFrm::Fire()
{
    DrawSprite(pictures_.picBulletMask, pictures_.picBulletSprite, play_.BulletX, play_.BulletY);
    if (play_.DemonX == play_.BulletX) {
        // A 16-bit score would overflow one hit later; the count stops at its top.
        if (play_.Score < std::numeric_limits<std::int16_t>::max())
            ++play_.Score;
    }
}

void GameFrm::Target_Timer()
{
    Cls();
    toolkit_.Randomize();
    const float x = toolkit_.Rnd();
    // Each step stored in single precision: the largest x below 1 gives 5,
    // which matches no column, and the demon stays where it is for that tick.
    const float scaled = 4.0f * x;
    const float sum = scaled + 1.0f;
    const float column = std::floor(sum);
    if (column == 1.0f)
        play_.DemonX = 40;
    if (column == 2.0f)
        play_.DemonX = 120;
    if (column == 3.0f)
        play_.DemonX = 200;
    if (column == 4.0f)
        play_.DemonX = 280;
    DrawDemon();
    DrawShip();
}

void GameFrm::Timer_Timer()
{
    toolkit_.MsgBox("Time's Up!", "Vorlux");
    Unload();
    toolkit_.End();
}

void GameFrm::QuitGame()
{
    toolkit_.sndPlaySound("", tk::SND_NODEFAULT);
    toolkit_.MsgBox("Your score was: " + tk::decimalText(play_.Score), "Vorlux");
    toolkit_.MsgBox(creditMessage(), "Bye!");
    // One step for any other copy of the game ending at the same moment, so
    // that its lower score cannot land after this read. A file that could not
    // be read is not written over.
    highScores_.beginUpdate();
    if (const std::optional<tk::Variant> record = highScores_.read(); record && *record < tk::Variant(play_.Score))
        Writedata();
    highScores_.endUpdate();
    menu_.Unload();
    pictures_.Unload();
}

void GameFrm::Writedata()
{
    highScores_.write(play_.Score);
}

void GameFrm::Newgame()
{
    play_.Score = 0;
    ScoreBox.setCaption(tk::decimalText(play_.Score));
    Timer.setEnabled(false);
    Timer.setEnabled(true);
}

void GameFrm::mnumain_Click()
{
    Unload();
    menu_.Show();
}

void GameFrm::mnuhelp_Click()
{
    toolkit_.MsgBox("Please refer to README.TXT for help.");
}

void GameFrm::mnuquit_Click()
{
    Unload();
}

void GameFrm::mnuplaysound_Click()
{
    // The loop comes back only when it was off, so that it does not start over.
    const std::string sound = soundPath();
    if (play_.SoundOn != -1 && !sound.empty())
        toolkit_.sndPlaySound(sound, tk::SND_ASYNC | tk::SND_LOOP);
    play_.SoundOn = -1;
}

void GameFrm::mnunosound_Click()
{
    play_.SoundOn = 0;
    toolkit_.sndPlaySound("", tk::SND_NODEFAULT);
}

void GameFrm::ShowHighScore()
{
    highScores_.show();
}

void GameFrm::AskNewgame()
{
    toolkit_.MsgBox("OK", "Vorlux");
    Newgame();
}

}  // namespace vorlux
