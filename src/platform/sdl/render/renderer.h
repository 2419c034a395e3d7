#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace et {

class Stage;

// Draws the display tree with an SDL renderer. Text and emoji are rasterised once per
// (content, size) and kept as textures.
class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the whole stage stretched to the output size (x and y independently).
  void draw(Stage& stage);
  // Geometry and copy calls issued to SDL so far; render-on-demand tests watch it.
  std::uint64_t drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Renders the stage with SDL's software renderer into an 800 x 480 PNG; works with no display
// and no video subsystem. Returns false and prints one line on failure.
bool writeScreenshot(Stage& stage, const std::string& path);

}  // namespace et
