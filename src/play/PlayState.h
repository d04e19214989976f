#pragma once

#include "toolkit/Variant.h"

#include <cstdint>

namespace vorlux {

// What a game is played on. It lives for the whole run: unloading the play
// window leaves it alone, so a new game starts with the ship and the demon
// where the last one left them. Positions are left and top edges in pixels
// of the play window's client area.
struct PlayState {
    std::int16_t Score = 0;
    std::int16_t SoundOn = 0;  // -1 on, 0 off
    tk::Variant BulletX;
    std::int32_t BulletY = 0;
    tk::Variant ShipX;
    std::int32_t ShipY = 0;
    tk::Variant DemonX;
    std::int32_t DemonY = 0;  // never set: the demon keeps to the top row
};

}  // namespace vorlux
