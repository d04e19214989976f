#pragma once

#include "toolkit/SequentialFiles.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tk {

class Backend;
class Clickable;
class Form;
class Timer;

// The services the game's windows use, and the one door through which every
// event reaches a handler. Handlers run one at a time: an event that comes
// while one runs (a timer due while a message box is open) waits until the
// outermost handler has returned. The program ends when no window is loaded
// once that handler has returned, or at once on End.
class Toolkit {
public:
    Toolkit(Backend& backend, std::string programTitle);
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // --- services for the game's handlers ---
    // Modal box with one OK button; an empty title gives the program title.
    void MsgBox(const std::string& text, const std::string& title = {});
    std::int32_t sndPlaySound(const std::string& path, std::uint32_t flags);
    void Randomize();
    float Rnd();
    std::string programDirectory() const;
    SequentialFiles& files() { return files_; }
    // Ends the program at once: no unload handler runs and nothing after the call.
    [[noreturn]] void End();

    // --- events from the backend ---
    void start(const std::function<void()>& startUp);
    void keyDown(Form& form, std::int16_t keyCode, std::int16_t shift);
    void keyUp(Form& form, std::int16_t keyCode, std::int16_t shift);
    void timerElapsed(Timer& timer);
    void click(Clickable& control);
    // The user closed the window from its frame.
    void closeRequested(Form& form);

    bool ended() const { return ended_; }
    bool handlerRunning() const { return depth_ > 0; }
    const std::vector<Form*>& loadedForms() const { return loaded_; }
    Backend& backend() const { return backend_; }
    const std::string& programTitle() const { return title_; }

private:
    friend class Form;
    void formLoaded(Form& form);
    void formUnloaded(Form& form);

    void handle(const std::function<void()>& handler);
    void finish();

    Backend& backend_;
    std::string title_;
    SequentialFiles files_;
    std::vector<Form*> loaded_;
    std::deque<Timer*> waiting_;
    int depth_ = 0;
    bool ended_ = false;
};

}  // namespace tk
