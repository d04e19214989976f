#pragma once

#include "toolkit/FormDesign.h"
#include "toolkit/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tk {

class Control;
class Label;
class Timer;
class Toolkit;
class WindowPeer;

// A window of the program. The object, with the fields of the class that
// derives from it, lives for the whole run; the window itself is loaded when
// it is shown or one of its controls is used, and unloaded when it is closed
// or unloaded on request.
class Form {
public:
    Form(Toolkit& toolkit, FormDesign design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Loads the window if it is not loaded, then shows and activates it.
    void Show();
    // Runs the unload handler and, unless it cancels, destroys the window, its
    // controls and timers. Does nothing when the window is not loaded.
    void Unload();
    // The client area shows the background picture again.
    void Cls();
    // The client area's drawing surface.
    Surface& hDC();

    bool loaded() const { return loaded_; }
    bool visible() const;
    const FormDesign& design() const { return design_; }
    const std::vector<Control*>& controls() const { return controls_; }
    Toolkit& toolkit() const { return toolkit_; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(std::int16_t& cancel) { (void)cancel; }
    virtual void Form_KeyDown(std::int16_t keyCode, std::int16_t shift) { (void)keyCode, (void)shift; }
    virtual void Form_KeyUp(std::int16_t keyCode, std::int16_t shift) { (void)keyCode, (void)shift; }

private:
    friend class Control;
    friend class Label;
    friend class Timer;
    friend class Toolkit;

    void addControl(Control& control) { controls_.push_back(&control); }
    void ensureLoaded();
    void load();
    void destroy();
    void controlChanged(const Label& label);
    void controlChanged(const Timer& timer);

    Toolkit& toolkit_;
    FormDesign design_;
    std::vector<Control*> controls_;
    std::unique_ptr<WindowPeer> peer_;
    Surface background_;
    Surface client_;
    bool loaded_ = false;
    bool unloading_ = false;
};

}  // namespace tk
