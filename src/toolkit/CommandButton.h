#pragma once

#include "toolkit/Control.h"
#include "toolkit/Geometry.h"

#include <functional>
#include <string>

namespace tk {

// A push button. Buttons take the keyboard focus in the order of their tab
// index, and the lowest holds the focus whenever the form is shown.
class CommandButton : public Control {
public:
    struct Settings {
        Rect place;
        std::string caption;
        int tabIndex = 0;
    };

    CommandButton(Form& owner, Settings settings);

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
