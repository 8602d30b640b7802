// velmora-icon OUT_DIR: the game's icon at 32, 64, 128 and 256 pixels
// (OUT_DIR/velmora_32.png ...): a magic circle round a glowing gold star on the
// night blue of the stage, drawn at each size rather than scaled, so that the
// small ones stay sharp.
#include <cairo.h>

#include <cstdio>
#include <string>

#include "paint.h"

using namespace assetgen;

namespace {

void DrawIcon(cairo_t* cr, int size) {
  const double s = size;
  const double c = s / 2;
  RoundedRect(cr, 0, 0, s, s, s * 0.18);
  cairo_pattern_t* sky = cairo_pattern_create_radial(c, c * 0.8, 0, c, c, s * 0.75);
  AddStop(sky, 0, Hex(0x2a3f7a));
  AddStop(sky, 1, Hex(0x0b1026));
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  Rng rng(15);
  MagicCircle(cr, c, c, s * 0.42, 5, Hex(0x7fd4ff), 0.9, rng);
  Glow(cr, c, c, s * 0.34, Hex(0xffc65a), 0.8);
  StarPath(cr, c, c, s * 0.27, s * 0.11, 5, -kPi / 2);
  SetColour(cr, Hex(0xfff1b8));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xb8741c));
  cairo_set_line_width(cr, s > 48 ? s / 64 : 1);
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora-icon OUT_DIR\n");
    return 2;
  }
  for (int size : {32, 64, 128, 256}) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, size);
    cairo_destroy(cr);
    std::string path = std::string(argv[1]) + "/velmora_" + std::to_string(size) + ".png";
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "velmora-icon: cannot write %s: %s\n", path.c_str(),
                   cairo_status_to_string(status));
      return 1;
    }
  }
  return 0;
}
