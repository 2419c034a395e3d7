#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace et {

class Stage;

// Font files for text (regular, bold) and colour emoji.
struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// Draws the display tree with an SDL renderer. Text and emoji are rasterised once per
// (content, size) and kept as textures.
//
// Text is rasterised at its on-screen pixel size, wrapped at its box width, aligned left, centre
// or right in the box and centred vertically in it (top-aligned when the box has no height).
// Emoji keep their aspect and are centred in their box; images fill their box.
class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl, FontFiles fonts = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to white and draws the whole stage stretched to the output size (x and y
  // independently). Presenting is the caller's job. Do not set a logical size on the SDL
  // renderer: the stretch is done here.
  void draw(Stage& stage);
  // Geometry, copy and fill calls issued to SDL so far; render-on-demand tests watch it.
  std::uint64_t drawCalls() const;
  // Text, emoji and image textures currently kept (for the benchmark baseline and tests).
  std::vector<SDL_Texture*> cachedTextures() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Renders the stage with SDL's software renderer into a new ARGB8888 surface of the given size
// (the caller frees it); works with no display and no video subsystem. Null and one line on
// stderr on failure.
SDL_Surface* renderSurface(Stage& stage, int width, int height, const FontFiles& fonts = {});

// Renders the stage with SDL's software renderer into an 800 x 480 PNG; works with no display
// and no video subsystem. Returns false and prints one line on failure.
bool writeScreenshot(Stage& stage, const std::string& path);

}  // namespace et
