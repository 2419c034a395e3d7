#pragma once

#include "platform/web/browser_stores.h"

namespace et {

// The page's localStorage: written synchronously, so a turn that has ended is kept even when
// the tab is killed right after.
class LocalStorage final : public BrowserStorage {
 public:
  std::optional<std::map<std::string, std::string>> load(const std::string& prefix) override;
  bool save(const std::string& key, const std::string& text) override;
  bool remove(const std::string& key) override;
};

}  // namespace et
