/*
 * Turns a JSON settings file into a Settings value that can be used whatever the file holds.
 * loadSettings reads the text and passes it to parseSettings, which parses it and lets walk
 * compare each key's dotted path with one table of known fields. A match is stored through a
 * member pointer; a mismatch adds a line to the caller's problems list and leaves the fields
 * alone.
 */
#include "app/shell/settings.h"

#include <nlohmann/json.hpp>

#include "platform/files/read_file.h"

namespace et {
namespace {

struct Field {
  const char* path;
  std::string Settings::*member;
};

// Both the accepted groups and the accepted fields come from these paths, so a new entry needs no
// change in walk.
const Field kFields[] = {
    {"push.oneSignalAppId", &Settings::oneSignalAppId},
    {"push.gcmProjectNumber", &Settings::gcmProjectNumber},
    {"links.storeDeveloperId", &Settings::storeDeveloperId},
    {"links.video1", &Settings::video1},
    {"links.video2", &Settings::video2},
    {"links.video3", &Settings::video3},
    {"links.androidDeveloper", &Settings::androidDeveloper},
    {"links.makerSite", &Settings::makerSite},
    {"walkthrough.game1", &Settings::walkthrough1},
    {"walkthrough.game2", &Settings::walkthrough2},
    {"walkthrough.game3", &Settings::walkthrough3},
    {"promotionServer", &Settings::promotionServer},
};

// Field names come from the file: a control character or a long name must not break the
// one-line message.
std::string printable(const std::string& name) {
  std::string out;
  // The cast matters where char is signed: bytes of 0x80 and above would count as negative, fall
  // below 0x20 and turn into '?'.
  for (char c : name.substr(0, 80)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  return name.size() > 80 ? out + "..." : out;
}

bool knownGroup(const std::string& key) {
  for (const Field& f : kFields) {
    const std::string p = f.path;
    // The added dot makes the whole group name match: "links" fits "links.video1", but "link" does
    // not.
    if (p.rfind(key + ".", 0) == 0) return true;
  }
  return false;
}

bool knownField(const std::string& path) {
  for (const Field& f : kFields)
    if (path == f.path) return true;
  return false;
}

void walk(const nlohmann::json& obj, const std::string& prefix, Settings& s,
          const std::string& file, std::vector<std::string>& problems) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
    // Groups open only at the top level, so the recursion goes one level deep: {"links":
    // {"video1": "x"}} arrives as links.video1. An object anywhere else is judged as a field.
    if (it->is_object() && prefix.empty() && knownGroup(it.key())) {
      walk(*it, path, s, file, problems);
      continue;
    }
    if (!knownField(path)) {
      problems.push_back(file + ": " + printable(path) + ": unknown field, ignored");
      continue;
    }
    if (!it->is_string()) {
      problems.push_back(file + ": " + path + ": must be text (" + it->type_name() +
                         " given); using the default");
      continue;
    }
    for (const Field& f : kFields)
      if (path == f.path) s.*(f.member) = it->get<std::string>();
  }
}

}  // namespace

const std::string& Settings::walkthrough(int game) const {
  // Every number but 1 and 2 gives the third game's text.
  return game == 1 ? walkthrough1 : game == 2 ? walkthrough2 : walkthrough3;
}

std::string Settings::storeDeveloperUrl() const {
  if (storeDeveloperId.empty()) return {};
  return "https://play.google.com/store/apps/dev?id=" + storeDeveloperId;
}

Settings parseSettings(const std::string& text, const std::string& fileName,
                       std::vector<std::string>& problems) {
  Settings s;
  // No callback, no exceptions, comments allowed: a syntax error comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
  if (doc.is_discarded()) {
    problems.push_back(fileName + ": not valid JSON; using the default settings");
    return s;
  }
  if (!doc.is_object()) {
    problems.push_back(fileName + ": must hold a JSON object; using the default settings");
    return s;
  }
  walk(doc, "", s, fileName, problems);
  return s;
}

Settings loadSettings(const std::string& path, std::vector<std::string>& problems) {
  if (path.empty()) return {};
  std::string text, why;
  if (!readRegularFile(path, kMaxSettingsBytes, text, why)) {
    problems.push_back(path + ": cannot be read (" + why + "); using the default settings");
    return {};
  }
  return parseSettings(text, path, problems);
}

}  // namespace et
