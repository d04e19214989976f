#pragma once

#include "toolkit/Clickable.h"
#include "toolkit/Geometry.h"

#include <string>

namespace tk {

// A push button. Buttons take the keyboard focus in the order of their tab
// index, and the lowest holds the focus whenever the form is shown.
class CommandButton : public Clickable {
public:
    struct Settings {
        Rect place;
        std::string caption;
        int tabIndex = 0;
    };

    CommandButton(Form& owner, Settings settings);

    const Settings& settings() const { return settings_; }
private:
    Settings settings_;
};

}  // namespace tk
