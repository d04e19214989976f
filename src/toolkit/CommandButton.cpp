/*
 * Builds a push button registered with its form as a Button.
 */
#include "toolkit/CommandButton.h"

namespace tk {

CommandButton::CommandButton(Form& owner, Settings settings)
    : Clickable(owner, Kind::Button), settings_(std::move(settings))
{
}

}  // namespace tk
