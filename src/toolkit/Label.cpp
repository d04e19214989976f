/*
 * Stores a label's run-time caption and tells the form of each change.
 */
#include "toolkit/Label.h"

#include "toolkit/Form.h"

namespace tk {

Label::Label(Form& owner, Settings settings)
    : Control(owner, Kind::Label), settings_(std::move(settings)), caption_(settings_.caption)
{
}

void Label::setCaption(std::string text)
{
    // Loading first keeps load's reset from overwriting the new caption.
    ensureLoaded();
    caption_ = std::move(text);
    form().controlChanged(*this);
}

}  // namespace tk
