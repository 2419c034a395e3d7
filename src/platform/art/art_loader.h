#pragma once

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
// Every *.json under `dir`, recursively, in sorted order.
std::vector<std::string> listArtFiles(const std::string& dir, std::vector<std::string>& errors);
// loadArtFiles of listArtFiles(dir).
bool loadArtDirectory(const std::string& dir, SymbolLibrary& into,
                      std::vector<std::string>& errors);

}  // namespace et
