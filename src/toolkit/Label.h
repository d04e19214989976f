/*
 * A text control: fixed design settings, plus a caption that the program may change while the form
 * is loaded.
 */
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Font.h"
#include "toolkit/Geometry.h"

#include <optional>
#include <string>

namespace tk {

class Label : public Control {
public:
    enum class Alignment { Left, Right, Centre };

    struct Settings {
        Rect place;
        std::string caption;
        Colour foreColour = 0x000000;
        Alignment alignment = Alignment::Left;
        bool transparent = false;
        bool border = false;
        std::optional<Font> font;  // none: the toolkit's default font
    };

    Label(Form& owner, Settings settings);

    const Settings& settings() const { return settings_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);

    void reset() override { caption_ = settings_.caption; }

private:
    Settings settings_;
    // The caption on show; reset returns it to settings_.caption on each form load.
    std::string caption_;
};

}  // namespace tk
