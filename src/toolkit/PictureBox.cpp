/*
 * A picture control whose surface is rebuilt from its picture on every form load.
 */
#include "toolkit/PictureBox.h"

namespace tk {

PictureBox::PictureBox(Form& owner, Settings settings)
    : Control(owner, Kind::Picture), settings_(std::move(settings))
{
}

void PictureBox::reset()
{
    surface_ = Surface::fromPicture(settings_.picture);
}

// Both sizes come from the loaded surface in pixels, so the form is loaded first.
float PictureBox::ScaleWidth()
{
    ensureLoaded();
    return static_cast<float>(surface_.width());
}

float PictureBox::ScaleHeight()
{
    ensureLoaded();
    return static_cast<float>(surface_.height());
}

Surface& PictureBox::hDC()
{
    ensureLoaded();
    return surface_;
}

}  // namespace tk
