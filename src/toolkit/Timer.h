#pragma once

#include "toolkit/Control.h"

#include <functional>

namespace tk {

// A timer control: while on, it raises its event every interval, counted from
// when it was last switched on.
class Timer : public Control {
public:
    struct Settings {
        int interval = 0;  // milliseconds; 0 never fires
        bool enabled = true;
    };

    Timer(Form& owner, Settings settings);

    int interval() const { return settings_.interval; }
    bool enabled() const { return enabled_; }
    // Switching on restarts the count, also when the timer was already on.
    void setEnabled(bool on);

    void onTimer(std::function<void()> handler) { handler_ = std::move(handler); }
    void fire() const
    {
        if (handler_)
            handler_();
    }

    void reset() override { enabled_ = settings_.enabled; }

private:
    Settings settings_;
    bool enabled_;
    std::function<void()> handler_;
};

}  // namespace tk
