/*
 * The timer starts as its settings say; setEnabled tells the form on every call, even when the
 * value is unchanged.
 */
#include "toolkit/Timer.h"

#include "toolkit/Form.h"

namespace tk {

Timer::Timer(Form& owner, Settings settings)
    : Control(owner, Kind::Timer), settings_(settings), enabled_(settings.enabled)
{
}

void Timer::setEnabled(bool on)
{
    ensureLoaded();
    enabled_ = on;
    form().controlChanged(*this);
}

}  // namespace tk
