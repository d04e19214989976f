/*
 * Drives a form's load and unload cycle. Load rebuilds the background and client surfaces, resets
 * every control, tells the toolkit, creates the window peer and runs Form_Load. Destroy drops the
 * peer, releases the controls, clears both surfaces and tells the toolkit. Public calls that need
 * the window load it first through ensureLoaded.
 */
#include "toolkit/Form.h"

#include "toolkit/Backend.h"
#include "toolkit/Control.h"
#include "toolkit/Toolkit.h"
#include "toolkit/WindowPeer.h"

namespace tk {

Form::Form(Toolkit& toolkit, FormDesign design) : toolkit_(toolkit), design_(std::move(design)) {}

Form::~Form() = default;

void Form::ensureLoaded()
{
    if (!loaded_)
        load();
}

void Form::load()
{
    // The background is the back colour, with the design picture drawn over it from the top left.
    background_ = Surface(design_.client.width, design_.client.height, design_.backColour);
    if (!design_.picture.empty())
        background_.draw(Surface::fromPicture(design_.picture), 0, 0);
    // The client surface starts out equal to the background, and Cls restores it from there.
    client_ = background_;
    for (Control* c : controls_)
        c->reset();
    // Loaded from here on: the load handler and the peer's construction may
    // use the controls without loading the form a second time.
    loaded_ = true;
    toolkit_.formLoaded(*this);
    peer_ = toolkit_.backend().createWindow(*this);
    // Drawing on the client area reaches the window only while a peer exists, and destroy drops
    // the peer first.
    client_.setChangeListener([this](const Rect& area) {
        if (peer_)
            peer_->clientChanged(area);
    });
    Form_Load();
}

void Form::Show()
{
    ensureLoaded();
    if (loaded_ && peer_)
        peer_->show();
}

void Form::Unload()
{
    if (!loaded_ || unloading_)
        return;
    // While the handler runs, a nested Unload returns at once instead of running the handler
    // again.
    unloading_ = true;
    std::int16_t cancel = 0;
    Form_Unload(cancel);
    unloading_ = false;
    // A nonzero cancel from the handler keeps the window loaded.
    if (cancel == 0)
        destroy();
}

void Form::destroy()
{
    if (!loaded_)
        return;
    peer_.reset();
    for (Control* c : controls_)
        c->release();
    client_ = Surface();
    background_ = Surface();
    loaded_ = false;
    toolkit_.formUnloaded(*this);
}

bool Form::visible() const
{
    return loaded_ && peer_ && peer_->isVisible();
}

void Form::Cls()
{
    ensureLoaded();
    client_.assign(background_);
}

Surface& Form::hDC()
{
    ensureLoaded();
    return client_;
}

void Form::controlChanged(const Label& label)
{
    if (peer_)
        peer_->labelChanged(label);
}

void Form::controlChanged(const Timer& timer)
{
    if (peer_)
        peer_->timerChanged(timer);
}

}  // namespace tk
