/*
 * Runs the toolkit against a virtual clock and recorded output. createWindow makes a Window peer
 * for each loaded form. The peer turns timers being switched on and off into starts and stops on
 * clock_. advanceBy lets the clock report each due timer to Toolkit::timerElapsed, and the
 * injected key, click and close events go straight to the toolkit. Message boxes and sound calls
 * are recorded for the caller to inspect.
 */
#include "toolkit/headless/HeadlessBackend.h"

#include "toolkit/Clickable.h"
#include "toolkit/Form.h"
#include "toolkit/SoundFlags.h"
#include "toolkit/Timer.h"
#include "toolkit/Toolkit.h"
#include "toolkit/WindowPeer.h"

#include <sys/stat.h>

#include <stdexcept>

namespace tk {

class HeadlessBackend::Window : public WindowPeer {
public:
    // Timers that are enabled start counting from the moment the window is created.
    Window(HeadlessBackend& backend, Form& form) : backend_(backend), form_(form)
    {
        for (Control* c : form.controls())
            if (c->kind() == Control::Kind::Timer && static_cast<Timer*>(c)->enabled())
                backend_.clock_.start(*static_cast<Timer*>(c));
    }
    // Stops every timer of the form, whether it is enabled or not.
    ~Window() override
    {
        for (Control* c : form_.controls())
            if (c->kind() == Control::Kind::Timer)
                backend_.clock_.stop(*static_cast<Timer*>(c));
    }

    void show() override
    {
        visible_ = true;
        // Each call to show is recorded, so a window shown twice appears twice.
        backend_.shown_.push_back(form_.design().caption);
    }
    bool isVisible() const override { return visible_; }
    void clientChanged(const Rect&) override {}
    void labelChanged(const Label&) override {}
    void timerChanged(const Timer& timer) override
    {
        if (timer.enabled())
            backend_.clock_.start(timer);
        else
            backend_.clock_.stop(timer);
    }

private:
    HeadlessBackend& backend_;
    Form& form_;
    bool visible_ = false;
};

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

Toolkit& HeadlessBackend::toolkit()
{
    if (!toolkit_)
        throw std::logic_error("HeadlessBackend used before attach()");
    return *toolkit_;
}

void HeadlessBackend::queueRandom(std::vector<float> values)
{
    random_.insert(random_.end(), values.begin(), values.end());
}

// With no values queued, this gives the last value returned, or 0 before any. For example,
// queueing 0.2 and 0.7 gives 0.2, then 0.7, then 0.7 again.
float HeadlessBackend::nextRandom()
{
    if (!random_.empty()) {
        lastRandom_ = random_.front();
        random_.pop_front();
    }
    return lastRandom_;
}

void HeadlessBackend::advanceBy(std::int64_t ms)
{
    // The clock hands out const timers, but timerElapsed takes a non-const reference.
    clock_.advanceBy(ms, [this](const Timer& timer) { toolkit().timerElapsed(const_cast<Timer&>(timer)); });
}

void HeadlessBackend::keyDown(Form& form, std::int16_t keyCode, std::int16_t shift)
{
    toolkit().keyDown(form, keyCode, shift);
}

void HeadlessBackend::keyUp(Form& form, std::int16_t keyCode, std::int16_t shift)
{
    toolkit().keyUp(form, keyCode, shift);
}

// Key down and key up run as two separate handlers.
void HeadlessBackend::press(Form& form, std::int16_t keyCode, std::int16_t shift)
{
    keyDown(form, keyCode, shift);
    keyUp(form, keyCode, shift);
}

void HeadlessBackend::click(Clickable& control)
{
    toolkit().click(control);
}

void HeadlessBackend::close(Form& form)
{
    toolkit().closeRequested(form);
}

std::unique_ptr<WindowPeer> HeadlessBackend::createWindow(Form& form)
{
    return std::make_unique<Window>(*this, form);
}

void HeadlessBackend::messageBox(const std::string& text, const std::string& title)
{
    transcript_.push_back({title, text});
    // The hook runs inside the handler that called MsgBox, so a timer it makes due is queued by
    // the toolkit until that handler returns.
    if (whileBoxOpen_)
        whileBoxOpen_(transcript_.back());
}

std::int32_t HeadlessBackend::playSound(const std::string& path, std::uint32_t flags)
{
    soundCalls_.push_back({path, flags});
    if (path.empty()) {
        playing_.clear();
        return 1;
    }
    struct stat st {};
    // A missing file, or one that is not a regular file, gives 0 but is still recorded. A sound
    // played without SND_LOOP leaves playing_ as it was.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    if (flags & SND_LOOP)
        playing_ = path;
    return 1;
}

void HeadlessBackend::quit()
{
    quit_ = true;
    playing_.clear();
}

}  // namespace tk
