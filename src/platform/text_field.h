#pragma once

#include <string>

#include "platform/display_object.h"

namespace et {

// A text field is an object whose graphics hold a text shape; these read and set the first one.
std::string textOf(const DisplayObject& field);
void setText(DisplayObject& field, const std::string& text);

}  // namespace et
