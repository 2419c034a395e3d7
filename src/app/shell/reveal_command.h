#pragma once

#include "platform/headless/script/script.h"

namespace et {

// Adds "reveal PATH": scrolls the inventory column that holds the item at PATH with its own
// arrows, as a player would, until the item is in view. Fails when PATH is not a panel item or
// the arrows cannot bring it into view.
void addRevealCommand(script::CommandTable& table);

}  // namespace et
