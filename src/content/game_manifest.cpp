/*
 * Finds the game folders under the assets, checks each manifest against the files really on disk,
 * and loads the art they name. Problems are gathered as text lines, so one run can report several
 * of them. Art outside the game folders belongs to the shell and is found by scanning. The art can
 * be loaded as one set, or through AppArt in steps: loadShell() first, because it fills the list
 * of games that loadGame() searches.
 */
#include "content/game_manifest.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/art/art_loader.h"
#include "platform/files/read_file.h"

namespace et::content {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Non-empty text under `key`, else a problem.
bool text(const json& doc, const char* key, std::string& out, const std::string& where,
          std::vector<std::string>& problems) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_string() || it->get<std::string>().empty()) {
    problems.push_back(where + ": \"" + key + "\" must be a non-empty text");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Accepts an integer from low to high, both included, and otherwise adds a problem and leaves out
// untouched. The JSON must hold a real integer: 3 passes, 3.0 and "3" do not.
bool whole(const json& doc, const char* key, int low, int high, int& out, const std::string& where,
           std::vector<std::string>& problems) {
  auto it = doc.find(key);
  // The type is tested before the range, and the range before the conversion to int below, so a
  // huge number is refused and not cut down to a wrong small one.
  if (it == doc.end() || !it->is_number_integer() || *it < low || *it > high) {
    problems.push_back(where + ": \"" + key + "\" must be a whole number from " +
                       std::to_string(low) + " to " + std::to_string(high));
    return false;
  }
  out = it->get<int>();
  return true;
}

// A listed name stays inside its folder: no absolute path, no "..".
bool insideFolder(const std::string& name) {
  const fs::path p(name);
  if (name.empty() || p.is_absolute()) return false;
  // Whole path parts are compared, so "a..b.json" passes while "art/../x.json" is refused, even
  // though it would end up inside the folder.
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

// Fills m.files with the full paths of listed files that exist. It needs m.folder set beforehand.
// A bad entry is reported and skipped; the rest of the list is still checked.
void checkFiles(const json& list, GameManifest& m, const std::string& where,
                std::vector<std::string>& problems) {
  if (!list.is_array() || list.empty()) {
    problems.push_back(where + ": \"files\" must be a list of the game's art files");
    return;
  }
  std::set<std::string> named;
  for (const json& f : list) {
    if (!f.is_string() || !insideFolder(f.get<std::string>())) {
      problems.push_back(where + ": files: " + f.dump() + " is not a path within the folder");
      continue;
    }
    const std::string name = f.get<std::string>();
    // Names are compared in normal form, so "art/./a.json" and "art/a.json" count as one file
    // listed twice. The name goes in before the check on disk, so a missing file is remembered as
    // listed too.
    if (!named.insert(fs::path(name).lexically_normal().string()).second) {
      problems.push_back(where + ": files: " + name + " is listed twice");
      continue;
    }
    const std::string path = (fs::path(m.folder) / name).string();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
      problems.push_back(where + ": files: " + name + " does not exist");
    else
      m.files.push_back(path);
  }
  // A file put in the folder but not in the manifest would silently not load.
  std::vector<std::string> ignored;
  for (const std::string& path : listArtFiles(m.folder, ignored)) {
    // Brought to the same relative, normal form as the entries in named; otherwise a listed file
    // could look unlisted.
    const std::string rel = fs::path(path).lexically_relative(m.folder).lexically_normal().string();
    if (rel != kManifestName && !named.count(rel))
      problems.push_back(where + ": " + rel + " is in the folder but not in \"files\"");
  }
}

}  // namespace

std::optional<GameManifest> readGameManifest(const std::string& folder,
                                             std::vector<std::string>& problems) {
  const std::string where = (fs::path(folder) / kManifestName).string();
  std::string body, why;
  if (!readRegularFile(where, kMaxArtFileBytes, body, why)) {
    problems.push_back(where + ": cannot read the file (" + why + ")");
    return std::nullopt;
  }
  json doc;
  try {
    // Parse errors are thrown and caught below; comments in the manifest are allowed.
    doc = json::parse(body, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    problems.push_back(where + ": invalid JSON: " + e.what());
    return std::nullopt;
  }
  if (!doc.is_object()) {
    problems.push_back(where + ": the manifest must be an object");
    return std::nullopt;
  }
  static const std::set<std::string> kKeys = {"game", "title", "store", "items", "files"};
  // An unknown key is reported but does not make the manifest unusable.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!kKeys.count(it.key())) problems.push_back(where + ": unknown key \"" + it.key() + "\"");

  GameManifest m;
  m.folder = folder;
  // Each later check stands to the left of "&& ok", so it runs even after a failure and one pass
  // reports every bad key.
  bool ok = whole(doc, "game", 1, 3, m.game, where, problems);
  ok = text(doc, "title", m.title, where, problems) && ok;
  ok = text(doc, "store", m.store, where, problems) && ok;
  ok = whole(doc, "items", 1, 999, m.items, where, problems) && ok;
  auto files = doc.find("files");
  if (files == doc.end()) {
    problems.push_back(where + ": \"files\" must be a list of the game's art files");
    ok = false;
  } else {
    checkFiles(*files, m, where, problems);
  }
  // Problems inside the file list do not clear ok: with "files": [] the caller gets both a problem
  // line and a manifest with no files.
  if (!ok) return std::nullopt;
  return m;
}

std::vector<GameManifest> findGames(const std::string& assets, std::vector<std::string>& problems) {
  std::vector<GameManifest> games;
  std::error_code ec;
  // A folder that cannot be opened or read on sets ec, which ends the loop without an exception.
  for (fs::directory_iterator it(assets, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!fs::is_regular_file(it->path() / kManifestName, fileEc)) continue;
    if (auto m = readGameManifest(it->path().string(), problems)) games.push_back(std::move(*m));
  }
  // Directory order is unspecified, so sorting gives a fixed order and also puts equal game
  // numbers side by side for the check below.
  std::sort(games.begin(), games.end(),
            [](const GameManifest& a, const GameManifest& b) { return a.game < b.game; });
  // Starts at 1 to compare each game with the one before it. Games sharing a number are reported
  // but all stay in the result.
  for (std::size_t i = 1; i < games.size(); ++i)
    if (games[i].game == games[i - 1].game)
      problems.push_back(games[i].folder + "/" + kManifestName + ": game " +
                         std::to_string(games[i].game) + " is also " + games[i - 1].folder);
  return games;
}

std::vector<std::string> shellArtFiles(const std::string& assets,
                                       std::vector<std::string>& problems) {
  std::vector<std::string> files;
  for (const std::string& path : listArtFiles(assets, problems)) {
    // A game's folder is read through its manifest only, even where the manifest failed.
    const fs::path rel = fs::path(path).lexically_relative(assets);
    std::error_code ec;
    // The first part of the relative path decides: "game1/art/a.json" is left out if
    // game1/manifest.json exists. For a file directly under assets, the file name itself is that
    // first part, no manifest lies below it, and it is kept.
    if (!fs::is_regular_file(fs::path(assets) / *rel.begin() / kManifestName, ec))
      files.push_back(path);
  }
  return files;
}

std::vector<std::string> appArtFiles(const std::string& assets,
                                     std::vector<std::string>& problems) {
  std::vector<std::string> files;
  for (const GameManifest& g : findGames(assets, problems))
    files.insert(files.end(), g.files.begin(), g.files.end());
  const std::vector<std::string> shell = shellArtFiles(assets, problems);
  files.insert(files.end(), shell.begin(), shell.end());
  std::sort(files.begin(), files.end());
  return files;
}

bool loadAppArt(const std::string& assets, SymbolLibrary& into, std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  const std::vector<std::string> files = appArtFiles(assets, errors);
  // The caller's list may already hold errors, so only growth during the search counts as failure.
  const bool found = errors.size() == before;
  // The load stands first so that it runs even when the search found problems; what can be loaded
  // still is.
  return loadArtFiles(files, into, errors) && found;
}

bool AppArt::loadShell(SymbolLibrary& into, std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  games_ = findGames(assets_, errors);
  std::vector<std::string> files = shellArtFiles(assets_, errors);
  std::sort(files.begin(), files.end());
  const bool found = errors.size() == before;
  return loads_.load(files, into, errors, LaterSymbols::Allowed) && found;
}

bool AppArt::loadGame(int game, SymbolLibrary& into, std::vector<std::string>& errors) {
  if (!loaded_.insert(game).second) return true;
  for (const GameManifest& g : games_)
    if (g.game == game) return loads_.load(g.files, into, errors);
  return false;
}

}  // namespace et::content
