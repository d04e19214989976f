#pragma once

#include "toolkit/Control.h"
#include "toolkit/Geometry.h"
#include "toolkit/Surface.h"

#include <string>

namespace tk {

// A picture store: holds a picture, sized to it, and keeps it on its drawing
// surface for as long as its form is loaded.
class PictureBox : public Control {
public:
    struct Settings {
        Rect place;  // in the form's client area; the store is sized to its picture
        std::string picture;
    };

    PictureBox(Form& owner, Settings settings);

    const Settings& settings() const { return settings_; }

    // Inner size in pixels.
    float ScaleWidth();
    float ScaleHeight();
    // The drawing surface, holding the picture.
    Surface& hDC();

    void reset() override;
    void release() override { surface_ = Surface(); }

private:
    Settings settings_;
    Surface surface_;
};

}  // namespace tk
