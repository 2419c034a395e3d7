#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/symbol.h"

namespace et {

// Reads symbol art from JSON (comments allowed) into `into`. Every problem becomes one line
// "file: symbol/path: what is wrong" in `errors`; a symbol with errors is left out, the rest
// load. Returns true when there were no errors. Image paths are made absolute against the
// directory of the file they come from.
bool loadArtText(const std::string& text, const std::string& fileName, SymbolLibrary& into,
                 std::vector<std::string>& errors);
bool loadArtFile(const std::string& path, SymbolLibrary& into, std::vector<std::string>& errors);
// Several files as one set: templates are shared across them and symbols may refer to each
// other in any order.
bool loadArtFiles(const std::vector<std::string>& paths, SymbolLibrary& into,
                  std::vector<std::string>& errors);

// With LaterSymbols::Allowed, a symbol placed but defined nowhere yet is not an error: a later
// load brings it.
enum class LaterSymbols { Refused, Allowed };

// Loads in steps into one library (the app loads the shell's art at start and a game's when its
// door is chosen): each step may use the templates of the steps before it, and the symbols
// already in the library.
class ArtLoads {
 public:
  bool load(const std::vector<std::string>& paths, SymbolLibrary& into,
            std::vector<std::string>& errors, LaterSymbols later = LaterSymbols::Refused);

 private:
  std::shared_ptr<const void> templates_;  // every template so far, by name
};
// Every *.json under `dir`, recursively, in sorted order.
std::vector<std::string> listArtFiles(const std::string& dir, std::vector<std::string>& errors);
// loadArtFiles of listArtFiles(dir).
bool loadArtDirectory(const std::string& dir, SymbolLibrary& into,
                      std::vector<std::string>& errors);

}  // namespace et
