// The list of image jobs and the rendering of one job with the transparency rules.
#include "images.h"

#include <cstdint>

namespace assetgen {

std::vector<ImageJob> ImageJobs() {
  std::vector<ImageJob> jobs;
  AddScreenImages(jobs);
  AddStoryImages(jobs);
  AddPlayerImages(jobs);
  AddEnemyImages(jobs);
  AddBulletImages(jobs);
  AddEffectImages(jobs);
  AddStageImages(jobs);
  return jobs;
}

namespace {

// The loader keys out (234, 122, 98); a drawn pixel of exactly that colour would
// vanish, so it is moved by one step of red. Near-invisible alpha becomes exact 0 so
// that transparent parts are clean under every blend mode.
void ApplyTransparencyRules(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a <= 2) {
        row[x] = 0;
        continue;
      }
      const uint32_t r = ((p >> 16) & 255) * 255 / a, g = ((p >> 8) & 255) * 255 / a,
                     b = (p & 255) * 255 / a;
      if (r == 234 && g == 122 && b == 98) {
        const uint32_t r2 = 233 * a / 255;
        row[x] = (p & 0xFF00FFFFu) | (r2 << 16);
      }
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace

cairo_surface_t* RenderImage(const ImageJob& job) {
  const int w = job.columns * job.cellWidth, h = job.rows * job.cellHeight;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  for (int row = 0; row < job.rows; ++row) {
    for (int col = 0; col < job.columns; ++col) {
      cairo_save(cr);
      cairo_translate(cr, col * job.cellWidth, row * job.cellHeight);
      cairo_rectangle(cr, 0, 0, job.cellWidth, job.cellHeight);
      cairo_clip(cr);
      cairo_new_path(cr);
      job.draw(cr, row * job.columns + col, job.cellWidth, job.cellHeight);
      cairo_restore(cr);
    }
  }
  cairo_destroy(cr);
  ApplyTransparencyRules(surface);
  return surface;
}

}  // namespace assetgen
