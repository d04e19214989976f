/*
 * Builds a menu or menu item registered with its form as a Menu.
 */
#include "toolkit/Menu.h"

namespace tk {

Menu::Menu(Form& owner, Settings settings) : Clickable(owner, Kind::Menu), settings_(std::move(settings)) {}

}  // namespace tk
