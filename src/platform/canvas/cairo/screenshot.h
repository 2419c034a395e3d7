#pragma once

#include <memory>
#include <string>

#include "platform/canvas/cairo/cairo_canvas.h"

namespace et {

class DisplayObject;

// A cairo image surface owned by its holder.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const;
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The whole tree painted on a new opaque surface of the given size; null (with one line on
// stderr) when the surface cannot be made.
SurfacePtr paintSurface(const DisplayObject& root, int width, int height,
                        std::shared_ptr<CairoResources> resources = nullptr);

// Writes the stage as an (800 x scale) by (480 x scale) PNG: to a temporary name beside it,
// then renamed over `path`, so a reader never sees half a file. False with `error` set (one
// line) when it cannot be written; nothing is left behind then.
bool writeScreenshot(const DisplayObject& root, const std::string& path, int scale,
                     std::string& error);

}  // namespace et
