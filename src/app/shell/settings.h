#pragma once

#include <string>
#include <vector>

namespace et {

// Everything about the app that belongs to its accounts and sites rather than its content.
// All fields are text; an empty address means the button or panel that uses it does nothing.
struct Settings {
  std::string oneSignalAppId;          // push.oneSignalAppId: 36 characters, 8-4-4-4-12 hex groups
  std::string gcmProjectNumber;        // push.gcmProjectNumber: 12 decimal digits
  std::string storeDeveloperId;        // links.storeDeveloperId: numeric developer id in the store
  std::string video1, video2, video3;  // links.video1..3
  std::string androidDeveloper;        // links.androidDeveloper: developer page addressed by name
  std::string makerSite;               // links.makerSite
  std::string walkthrough1, walkthrough2, walkthrough3;  // walkthrough.game1..3
  std::string promotionServer;  // promotionServer: scheme and host, no trailing path

  const std::string& walkthrough(int game) const;
  // Address of the developer page by numeric id, or empty.
  std::string storeDeveloperUrl() const;
};

// Reads a settings file. A missing path gives the defaults silently; a file that cannot be read
// or parsed gives one line naming the file and the defaults; a field of the wrong type or an
// unknown field gives one line naming the file and the field, and that field keeps its default.
Settings loadSettings(const std::string& path, std::vector<std::string>& problems);
Settings parseSettings(const std::string& text, const std::string& fileName,
                       std::vector<std::string>& problems);

}  // namespace et
