/*
 * Passes every backend event through handle, which uses depth_ to run only one handler at a time.
 * An event other than a timer that arrives while a handler runs is not run. A timer that comes due
 * then is queued once, and runs after the handler returns. End throws ProgramEnd, handle catches
 * it, and finish destroys every loaded form and quits. The program also quits when a handler
 * returns and no form is loaded.
 */
#include "toolkit/Toolkit.h"

#include "toolkit/Backend.h"
#include "toolkit/Clickable.h"
#include "toolkit/Form.h"
#include "toolkit/ProgramEnd.h"
#include "toolkit/SoundFlags.h"
#include "toolkit/Timer.h"

#include <algorithm>

namespace tk {

Toolkit::Toolkit(Backend& backend, std::string programTitle) : backend_(backend), title_(std::move(programTitle)) {}

void Toolkit::MsgBox(const std::string& text, const std::string& title)
{
    backend_.messageBox(text, title.empty() ? title_ : title);
}

std::int32_t Toolkit::sndPlaySound(const std::string& path, std::uint32_t flags)
{
    return backend_.playSound(path, flags);
}

void Toolkit::Randomize()
{
    backend_.reseedRandom();
}

float Toolkit::Rnd()
{
    return backend_.nextRandom();
}

std::string Toolkit::programDirectory() const
{
    return backend_.programDirectory();
}

void Toolkit::End()
{
    throw ProgramEnd{};
}

void Toolkit::start(const std::function<void()>& startUp)
{
    handle(startUp);
}

void Toolkit::keyDown(Form& form, std::int16_t keyCode, std::int16_t shift)
{
    handle([&] {
        if (form.loaded())
            form.Form_KeyDown(keyCode, shift);
    });
}

void Toolkit::keyUp(Form& form, std::int16_t keyCode, std::int16_t shift)
{
    handle([&] {
        if (form.loaded())
            form.Form_KeyUp(keyCode, shift);
    });
}

void Toolkit::timerElapsed(Timer& timer)
{
    if (ended_)
        return;
    // If a timer comes due three times while a message box is open, it fires once.
    if (depth_ > 0) {
        // Fires once when the running handler is done, however often it came due.
        if (std::find(waiting_.begin(), waiting_.end(), &timer) == waiting_.end())
            waiting_.push_back(&timer);
        return;
    }
    handle([&] {
        if (timer.form().loaded() && timer.enabled())
            timer.fire();
    });
}

void Toolkit::click(Clickable& control)
{
    handle([&] {
        if (control.form().loaded())
            control.click();
    });
}

void Toolkit::closeRequested(Form& form)
{
    handle([&] { form.Unload(); });
}

void Toolkit::handle(const std::function<void()>& handler)
{
    if (ended_ || depth_ > 0)
        return;
    ++depth_;
    try {
        handler();
    } catch (const ProgramEnd&) {
        // The exception skips --depth_, so depth_ is reset here; otherwise every later event would
        // be ignored.
        depth_ = 0;
        finish();
        return;
    } catch (...) {
        depth_ = 0;
        throw;
    }
    --depth_;

    // depth_ is 0 here, so each queued timer goes through handle as its own handler.
    while (!waiting_.empty() && !ended_) {
        Timer* timer = waiting_.front();
        waiting_.pop_front();
        timerElapsed(*timer);
    }
    // This also quits after a startUp that loads no form.
    if (!ended_ && loaded_.empty()) {
        ended_ = true;
        backend_.quit();
    }
}

void Toolkit::finish()
{
    // The loop below ends only when destroy takes the form out of loaded_.
    ended_ = true;
    waiting_.clear();
    // Windows go without their unload handlers.
    while (!loaded_.empty())
        loaded_.back()->destroy();
    backend_.quit();
}

void Toolkit::formLoaded(Form& form)
{
    loaded_.push_back(&form);
}

void Toolkit::formUnloaded(Form& form)
{
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &form), loaded_.end());
    // Queued timers of the unloaded form are dropped, so none of them fires after its form is
    // gone.
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&](Timer* t) { return &t->form() == &form; }),
                   waiting_.end());
}

}  // namespace tk
