#pragma once

#include "toolkit/Control.h"

#include <functional>

namespace tk {

// A control the player clicks or picks: a push button or a menu item.
class Clickable : public Control {
public:
    using Control::Control;

    void onClick(std::function<void()> handler) { handler_ = std::move(handler); }
    void click() const
    {
        if (handler_)
            handler_();
    }

    void reset() override {}

private:
    std::function<void()> handler_;
};

}  // namespace tk
