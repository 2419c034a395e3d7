#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/art/art_loader.h"
#include "platform/symbol.h"

namespace et::content {

// A game's folder under the assets holds `manifest.json`, which names the game and its art
// files (docs/art-format.md). Nothing else lists a game's files.
struct GameManifest {
  std::string folder;  // the folder the manifest is in
  int game = 0;        // 1, 2 or 3
  std::string title;
  std::string store;  // the name of the game's saved record
  int items = 0;
  std::vector<std::string> files;  // paths of its art files, within `folder`
};

inline constexpr const char* kManifestName = "manifest.json";

// Reads `folder`/manifest.json. Each problem (unreadable, bad JSON, a missing or wrong key, a
// listed file that is missing, a *.json in the folder that the manifest leaves out) is one line
// "path: what is wrong" in `problems`; nullopt when the manifest cannot be used at all.
std::optional<GameManifest> readGameManifest(const std::string& folder,
                                             std::vector<std::string>& problems);

// The manifests of the game folders directly under `assets`, in game order.
std::vector<GameManifest> findGames(const std::string& assets, std::vector<std::string>& problems);

// What the app loads from `assets`: each game's files through its manifest, and every *.json
// outside the game folders (the shell's art), in sorted order.
std::vector<std::string> appArtFiles(const std::string& assets, std::vector<std::string>& problems);

// Every *.json under `assets` outside the game folders (the shell's art), unsorted.
std::vector<std::string> shellArtFiles(const std::string& assets,
                                       std::vector<std::string>& problems);

// Loads appArtFiles(assets) as one set; false when there was any problem.
bool loadAppArt(const std::string& assets, SymbolLibrary& into, std::vector<std::string>& errors);

// The app's art in steps, so a start parses only what it shows: the shell's files first (the
// games' top symbols it places are taken on trust; loadAppArt, which the art tests use, checks
// the whole set), each game's files when the game is first needed, once.
class AppArt {
 public:
  explicit AppArt(std::string assets) : assets_(std::move(assets)) {}
  bool loadShell(SymbolLibrary& into, std::vector<std::string>& errors);
  // True when the game's art is in `into`, loaded now or before.
  bool loadGame(int game, SymbolLibrary& into, std::vector<std::string>& errors);

 private:
  std::string assets_;
  std::vector<GameManifest> games_;
  std::set<int> loaded_;
  ArtLoads loads_;
};

}  // namespace et::content
