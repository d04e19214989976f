#pragma once

#include "toolkit/Form.h"
#include "toolkit/PictureBox.h"

namespace vorlux {

// The sprite store: a window that is never shown and only holds the six
// sprite pictures. The first drawing loads it; the game end unloads it.
class PicFrm : public tk::Form {
public:
    explicit PicFrm(tk::Toolkit& toolkit);

    tk::PictureBox picBulletMask{*this, {{0, 0, 54, 134}, "bullet-mask.bmp"}};
    tk::PictureBox picBulletSprite{*this, {{64, 0, 54, 134}, "bullet-sprite.bmp"}};
    tk::PictureBox PicShipSprite{*this, {{224, 0, 54, 89}, "ship-sprite.bmp"}};
    tk::PictureBox PicShipMask{*this, {{160, 0, 54, 89}, "ship-mask.bmp"}};
    tk::PictureBox PicDemonMask{*this, {{312, 0, 54, 54}, "demon-mask.bmp"}};
    tk::PictureBox PicDemonSprite{*this, {{376, 0, 54, 54}, "demon-sprite.bmp"}};
};

}  // namespace vorlux
