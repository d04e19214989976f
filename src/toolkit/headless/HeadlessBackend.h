#pragma once

#include "toolkit/Backend.h"
#include "toolkit/headless/VirtualClock.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tk {

class Clickable;
class Form;
class Toolkit;

// The toolkit without a display: time is a virtual clock that the caller
// advances, message boxes are written to a transcript and closed at once,
// events are injected, and the client areas are read as pixels. Whole games
// run on it in milliseconds.
class HeadlessBackend : public Backend {
public:
    struct Box {
        std::string title;
        std::string text;
        friend bool operator==(const Box&, const Box&) = default;
    };
    struct SoundCall {
        std::string path;
        std::uint32_t flags;
        friend bool operator==(const SoundCall&, const SoundCall&) = default;
    };

    HeadlessBackend();
    ~HeadlessBackend() override;

    // Set before the first event.
    void attach(Toolkit& toolkit) { toolkit_ = &toolkit; }
    void setProgramDirectory(std::string dir) { programDirectory_ = std::move(dir); }
    // Values the random source gives next, in order; after them it repeats the last.
    void queueRandom(std::vector<float> values);

    // --- what the player does ---
    void advanceBy(std::int64_t ms);
    void keyDown(Form& form, std::int16_t keyCode, std::int16_t shift = 0);
    void keyUp(Form& form, std::int16_t keyCode, std::int16_t shift = 0);
    void press(Form& form, std::int16_t keyCode, std::int16_t shift = 0);  // down then up
    void click(Clickable& control);
    void close(Form& form);
    // Runs while each box is open, before it is closed (a timer may come due).
    void whileBoxOpen(std::function<void(const Box&)> action) { whileBoxOpen_ = std::move(action); }

    // --- what the player sees and hears ---
    std::int64_t now() const { return clock_.now(); }
    const VirtualClock& clock() const { return clock_; }
    const std::vector<Box>& transcript() const { return transcript_; }
    void clearTranscript() { transcript_.clear(); }
    const std::vector<SoundCall>& soundCalls() const { return soundCalls_; }
    // The looping file that plays now, empty when silent.
    const std::string& playing() const { return playing_; }
    int reseeds() const { return reseeds_; }
    bool quitCalled() const { return quit_; }
    // Windows that a showing has made visible, by caption, in the order shown.
    const std::vector<std::string>& shownWindows() const { return shown_; }

    // --- Backend ---
    std::unique_ptr<WindowPeer> createWindow(Form& form) override;
    void messageBox(const std::string& text, const std::string& title) override;
    std::int32_t playSound(const std::string& path, std::uint32_t flags) override;
    void reseedRandom() override { ++reseeds_; }
    float nextRandom() override;
    std::string programDirectory() const override { return programDirectory_; }
    void quit() override;

private:
    class Window;
    friend class Window;

    Toolkit& toolkit();

    Toolkit* toolkit_ = nullptr;
    VirtualClock clock_;
    std::string programDirectory_ = ".";
    std::deque<float> random_;
    float lastRandom_ = 0.0f;
    int reseeds_ = 0;
    std::vector<Box> transcript_;
    std::vector<SoundCall> soundCalls_;
    std::string playing_;
    std::vector<std::string> shown_;
    std::function<void(const Box&)> whileBoxOpen_;
    bool quit_ = false;
};

}  // namespace tk
