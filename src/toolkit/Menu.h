#pragma once

#include "toolkit/Clickable.h"

#include <string>

namespace tk {

// A menu of the menu bar, or an item of one when it has a parent. In a
// caption "&" marks the access letter that follows it.
class Menu : public Clickable {
public:
    struct Settings {
        std::string caption;
        const Menu* parent = nullptr;
        std::string shortcut;  // such as "Ctrl+H"; empty for none
    };

    Menu(Form& owner, Settings settings);

    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
};

}  // namespace tk
