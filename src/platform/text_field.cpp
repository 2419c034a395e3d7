/*
 * Reads and replaces the string of the first text shape among an object's graphics.
 */
#include "platform/text_field.h"

#include "platform/debug_check.h"

namespace et {

std::string textOf(const DisplayObject& field) {
  for (const Shape& s : field.graphics())
    if (s.kind == ShapeKind::Text) return s.text;
  return {};
}

void setText(DisplayObject& field, const std::string& text) {
  // The edit is made on a copy and handed back through setGraphics, which is skipped when the text
  // is unchanged.
  std::vector<Shape> g = field.graphics();
  for (Shape& s : g) {
    if (s.kind != ShapeKind::Text) continue;
    if (s.text == text) return;
    s.text = text;
    field.setGraphics(std::move(g));
    return;
  }
  debugCheckFailed(field.path() + ": not a text field");
}

}  // namespace et
