/*
 * Paints a display tree onto an in-memory cairo surface and can stream that surface as a PNG into
 * an atomic file. A screenshot counts as written only when both the encoding and the final commit
 * succeed.
 */
#include "platform/canvas/cairo/screenshot.h"

#include <cairo.h>

#include <cstdio>

#include "platform/canvas/painter.h"
#include "platform/files/atomic_file.h"
#include "platform/stage.h"

namespace et {

void SurfaceDeleter::operator()(cairo_surface_t* s) const {
  cairo_surface_destroy(s);
}

SurfacePtr paintSurface(const DisplayObject& root, int width, int height,
                        std::shared_ptr<CairoResources> resources) {
  SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  // On failure cairo returns an error surface, not null, so the status must be checked.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "render: cannot make a %dx%d picture: %s\n", width, height,
                 cairo_status_to_string(cairo_surface_status(s.get())));
    return nullptr;
  }
  CairoCanvas canvas(s.get(), resources ? std::move(resources) : makeCairoResources());
  Painter::paintAll(canvas, root);
  canvas.flush();
  return s;
}

bool writeScreenshot(const DisplayObject& root, const std::string& path, int scale,
                     std::string& error) {
  // A scale of 2 gives 1600 by 960 pixels.
  const int w = static_cast<int>(Stage::kWidth) * scale;
  const int h = static_cast<int>(Stage::kHeight) * scale;
  SurfacePtr s = paintSurface(root, w, h);
  if (!s) {
    error = "screenshot " + path + ": cannot draw the picture";
    return false;
  }
  AtomicFile file(path);
  // Captures nothing, so it converts to cairo's C callback; the file arrives through the closure
  // pointer. A failed write makes cairo stop encoding.
  const auto put = [](void* f, const unsigned char* data, unsigned int size) {
    return static_cast<AtomicFile*>(f)->write(data, size) ? CAIRO_STATUS_SUCCESS
                                                          : CAIRO_STATUS_WRITE_ERROR;
  };
  const cairo_status_t st = cairo_surface_write_to_png_stream(s.get(), put, &file);
  if (st == CAIRO_STATUS_SUCCESS && file.commit()) return true;
  // The file's own message wins; cairo's status text serves when the file recorded none.
  error = file.error().empty() ? "cannot write " + path + ": " + cairo_status_to_string(st)
                               : file.error();
  return false;
}

}  // namespace et
