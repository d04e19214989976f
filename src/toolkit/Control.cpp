/*
 * Construction registers each control with its form, and ensureLoaded hands loading to the form.
 */
#include "toolkit/Control.h"

#include "toolkit/Form.h"

namespace tk {

Control::Control(Form& owner, Kind kind) : owner_(owner), kind_(kind)
{
    owner.addControl(*this);
}

void Control::ensureLoaded() const
{
    owner_.ensureLoaded();
}

}  // namespace tk
