/*
 * Hands the graph to a child process through a temporary file and reads the drawing back from
 * another, deleting both on either outcome.
 */
#include "chart_render.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace et::charts {

std::optional<std::string> renderSvg(const std::string& dotText, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("et-chart-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path in = dir / "chart.dot", out = dir / "chart.svg";
  // The unnamed stream closes as this statement ends, so the graph is fully written before dot
  // starts.
  std::ofstream(in) << dotText;
  // No shell: the program and its arguments go to exec as they are.
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("dot", "dot", "-Tsvg", in.c_str(), "-o", out.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec fails; the parent takes 127 to mean dot is missing.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // A failed fork leaves status 0, which decodes as exit code 0, so it gets the second message.
    error = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "cannot run 'dot' (install graphviz)"
                                                            : "dot failed on the chart";
    fs::remove_all(dir);
    return std::nullopt;
  }
  std::stringstream svg;
  svg << std::ifstream(out).rdbuf();
  fs::remove_all(dir);
  return svg.str();
}

}  // namespace et::charts
