#pragma once

#include <string>

namespace et {
class Runtime;
}

namespace et::app {

// Until the app shell exists: shows the symbol "demo"; a click on its "playbtn" plays its
// "spinner" clip and the "arrowsnd" sound. False with `error` when the art lacks the symbol.
bool showDemo(Runtime& runtime, std::string& error);

}  // namespace et::app
