// Puts two screenshots side by side, enlarged without smoothing, for a person to compare.
//
//   side_by_side OLD.png NEW.png OUT.png [ZOOM [X Y W H]]
//
// ZOOM (default 2) enlarges each; X Y W H crops both to that part of the stage first.

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

cairo_surface_t* load(const char* path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "side_by_side: cannot read %s\n", path);
    std::exit(1);
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5 && argc != 9) {
    std::fprintf(stderr, "usage: side_by_side OLD.png NEW.png OUT.png [ZOOM [X Y W H]]\n");
    return 2;
  }
  cairo_surface_t* a = load(argv[1]);
  cairo_surface_t* b = load(argv[2]);
  const double zoom = argc >= 5 ? std::atof(argv[4]) : 2;
  int x = 0, y = 0;
  int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (argc == 9) {
    x = std::atoi(argv[5]);
    y = std::atoi(argv[6]);
    w = std::atoi(argv[7]);
    h = std::atoi(argv[8]);
  }
  const int gap = 8;
  const int ow = static_cast<int>(w * zoom), oh = static_cast<int>(h * zoom);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * ow + gap, oh);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1, 0, 1);
  cairo_paint(cr);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, i * (ow + gap), 0, ow, oh);
    cairo_clip(cr);
    cairo_translate(cr, i * (ow + gap), 0);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, i == 0 ? a : b, -x, -y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, argv[3]) == CAIRO_STATUS_SUCCESS;
  if (!ok) std::fprintf(stderr, "side_by_side: cannot write %s\n", argv[3]);
  cairo_surface_destroy(out);
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
  return ok ? 0 : 1;
}
