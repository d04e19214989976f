#pragma once

#include "toolkit/Geometry.h"

namespace tk {

class Label;
class Timer;

// What a backend builds for a loaded form: its window, controls and timers.
// Destroying the peer destroys them; it may happen inside one of the form's
// own handlers, so a peer must not delete what is still on the call stack.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;

    virtual void show() = 0;
    virtual bool isVisible() const = 0;
    virtual void clientChanged(const Rect& area) = 0;
    virtual void labelChanged(const Label& label) = 0;
    // The timer was switched on (count afresh) or off.
    virtual void timerChanged(const Timer& timer) = 0;
};

}  // namespace tk
