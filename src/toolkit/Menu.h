#pragma once

#include "toolkit/Control.h"

#include <functional>
#include <string>

namespace tk {

// A menu of the menu bar, or an item of one when it has a parent. In a
// caption "&" marks the access letter that follows it.
class Menu : public Control {
public:
    struct Settings {
        std::string caption;
        const Menu* parent = nullptr;
        std::string shortcut;  // such as "Ctrl+H"; empty for none
    };

    Menu(Form& owner, Settings settings);

    const Settings& settings() const { return settings_; }
    void onClick(std::function<void()> handler) { handler_ = std::move(handler); }
    void click() const
    {
        if (handler_)
            handler_();
    }

    void reset() override {}

private:
    Settings settings_;
    std::function<void()> handler_;
};

}  // namespace tk
