// The desktop's saves: one SQLite database in the user's data directory.
#include <cstdlib>

#include "app/session.h"
#include "platform/store/sqlite_stores.h"

namespace et::app {

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/escape-trio";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/escape-trio";
  return "escape-trio-data";
}

AppSession::AppSession(Runtime& runtime, const Options& o)
    : AppSession(runtime, o,
                 std::make_unique<SqliteStores>(o.dataDir.empty() ? defaultDataDir() : o.dataDir)) {
}

}  // namespace et::app
