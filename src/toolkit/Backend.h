#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tk {

class Form;
class WindowPeer;

// What differs between the real program and the headless one: windows,
// message boxes, sound, the random source, the program directory and the
// event loop.
class Backend {
public:
    virtual ~Backend() = default;

    virtual std::unique_ptr<WindowPeer> createWindow(Form& form) = 0;
    // Modal; returns when the user has closed the box.
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
    // A file name with flags 1 (+8 to loop) plays it without blocking; an
    // empty name with flags 2 stops what plays. Nonzero when it played.
    virtual std::int32_t playSound(const std::string& path, std::uint32_t flags) = 0;
    virtual void reseedRandom() = 0;
    // Uniform in [0, 1), never 1.
    virtual float nextRandom() = 0;
    virtual std::string programDirectory() const = 0;
    // The program has ended: silence the sound and leave the event loop.
    virtual void quit() = 0;
};

}  // namespace tk
