#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/display_object.h"
#include "platform/geometry.h"

namespace et {

class Runtime;

// A short line over the scene that answers a try that did nothing ("Locked. The keyhole is
// red.", an item's name). One at a time: a new line replaces the one showing. It never catches
// the pointer.
class Caption {
 public:
  static constexpr double kShowMs = 2000;
  static constexpr const char* kName = "caption";

  explicit Caption(const Lifetime& owner) : owner_(owner) {}

  // Where the line goes, in stage coordinates: beside a panel item (its right end at `at`,
  // centred on it) or over a pressed point (centred above it, below it if there is no room).
  enum class Side { LeftOf, Above };
  struct Place {
    Point at;
    Side side = Side::Above;
  };

  // Shows `text` on top of `parent` (the engine's clip) for kShowMs, kept on the stage.
  void show(Runtime& runtime, DisplayObject& parent, const std::string& text, Place place);
  void hide();
  // The width `text` takes in the line's font, in stage pixels: no text is measured in the
  // logic, so it is summed from the font's glyph widths.
  static double textWidth(std::string_view text);
  static constexpr double kFontSize = 17;
  // The line showing now, or empty.
  std::string showing() const;

 private:
  const Lifetime& owner_;
  Handle<DisplayObject> line_;
  TimerId hide_ = 0;
};

}  // namespace et
