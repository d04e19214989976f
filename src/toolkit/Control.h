#pragma once

namespace tk {

class Form;

// A control of a form. The object lives as long as its form's fields; the
// widget behind it exists only while the form is loaded, and using the
// control while the form is not loaded loads the form first.
class Control {
public:
    enum class Kind { Label, Timer, Button, Menu, Picture };

    Control(Form& owner, Kind kind);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return owner_; }
    Kind kind() const { return kind_; }

    // The form's load puts the control back to its stored settings.
    virtual void reset() = 0;
    // The form's unload drops whatever the control held for its widget.
    virtual void release() {}

protected:
    void ensureLoaded() const;

private:
    Form& owner_;
    Kind kind_;
};

}  // namespace tk
