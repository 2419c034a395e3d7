#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services.h"

namespace et::net {

// Opens http and https addresses with the system's opener (xdg-open on Linux), started with
// posix_spawn and the address as its one argument: no shell ever sees the address. Anything else
// is refused with one line on stderr. Openers that have finished are reaped on the next call.
class SpawnBrowser final : public BrowserOpener {
 public:
  explicit SpawnBrowser(std::string program = "xdg-open");
  ~SpawnBrowser() override;
  bool open(const std::string& url) override;

 private:
  void reap();
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace et::net
