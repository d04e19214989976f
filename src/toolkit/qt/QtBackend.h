#pragma once

#include "toolkit/Backend.h"
#include "toolkit/ClockRandom.h"
#include "toolkit/qt/QtSound.h"

namespace tk {

class Toolkit;

// The real toolkit: Qt widgets on screen, Qt Multimedia for the sound.
// Needs a QApplication; runs until the program ends.
class QtBackend : public Backend {
public:
    QtBackend();
    ~QtBackend() override;

    void attach(Toolkit& toolkit) { toolkit_ = &toolkit; }
    // The event loop; returns when the program has ended.
    int exec();

    std::unique_ptr<WindowPeer> createWindow(Form& form) override;
    void messageBox(const std::string& text, const std::string& title) override;
    std::int32_t playSound(const std::string& path, std::uint32_t flags) override;
    void reseedRandom() override { random_.reseed(); }
    float nextRandom() override { return random_.next(); }
    std::string programDirectory() const override;
    void quit() override;

private:
    Toolkit* toolkit_ = nullptr;
    QtSound sound_;
    ClockRandom random_;
    // As bytes: a folder whose name is not UTF-8 is still the program's.
    std::string programDirectory_;
    bool quit_ = false;
};

}  // namespace tk
