#pragma once

#include <functional>
#include <string>

namespace et {

// Programming errors that must never crash a player's game: reported to the installed sink
// (stderr by default, a recorder in tests) and otherwise ignored.
using DebugSink = std::function<void(const std::string&)>;
void setDebugSink(DebugSink sink);
void debugCheckFailed(const std::string& message);

}  // namespace et
