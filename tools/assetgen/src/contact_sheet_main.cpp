// velmora-contact-sheet DAT_DIR OUT_DIR: renders every image of the game, labelled
// with its path and size, onto numbered PNG pages for review at a glance. Reports
// (and exits non-zero on) a missing image or one whose size is not its load form's.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "images.h"
#include "paint.h"

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// 7 columns by 6 rows gives 42 images per page, each cell 320 by 240 pixels.
constexpr int kPageWidth = 2240, kPageHeight = 1440, kColumns = 7, kRows = 6;
constexpr double kCellWidth = kPageWidth / double(kColumns), kCellHeight = kPageHeight / double(kRows);

// Squares are 8 pixels. The loops also cover a partial last row or column, and the clip trims it
// to the box.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  // Transparency shows as the checks; the two greys are far from every palette.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 8 < h; ++j) {
    for (int i = 0; i * 8 < w; ++i) {
      const double v = (i + j) % 2 ? 0.32 : 0.24;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace

// Pages are numbered from 1 (contact_1.png). The exit code is 2 for bad arguments, 1 if any image
// or page write had a problem, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmora-contact-sheet DAT_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path dat = argv[1], out = argv[2];
  std::error_code ec;
  fs::create_directories(out, ec);
  const std::vector<ImageJob> jobs = ImageJobs();
  int problems = 0, page = 0;
  cairo_surface_t* sheet = nullptr;
  cairo_t* cr = nullptr;
  // Writes and frees the current page. It does nothing while no page exists, so an empty job list
  // writes no file.
  auto finishPage = [&] {
    if (!sheet) return;
    cairo_destroy(cr);
    const std::string file = (out / ("contact_" + std::to_string(page) + ".png")).string();
    if (cairo_surface_write_to_png(sheet, file.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      ++problems;
    } else {
      std::printf("%s\n", file.c_str());
    }
    cairo_surface_destroy(sheet);
    sheet = nullptr;
  };
  for (size_t i = 0; i < jobs.size(); ++i) {
    const ImageJob& job = jobs[i];
    // Slot 0 of each 42 closes the previous page and opens a new one.
    const size_t slot = i % (kColumns * kRows);
    if (slot == 0) {
      finishPage();
      ++page;
      // RGB24 has no alpha, so the sheet's background is solid and image transparency shows only
      // through the checks.
      sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
      cr = cairo_create(sheet);
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
      cairo_paint(cr);
    }
    const double x0 = (slot % kColumns) * kCellWidth, y0 = (slot / kColumns) * kCellHeight;
    // The size the job expects, for example 4 columns of 32x32 cells gives 128x32.
    const int w = job.columns * job.cellWidth, h = job.rows * job.cellHeight;
    const fs::path file = dat / job.path;
    std::string label = "dat/" + job.path + "  " + std::to_string(w) + "x" + std::to_string(h);
    if (job.columns * job.rows > 1)
      label += "  (" + std::to_string(job.columns) + "x" + std::to_string(job.rows) + " of " +
               std::to_string(job.cellWidth) + "x" + std::to_string(job.cellHeight) + ")";
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.string().c_str());
    const double boxW = kCellWidth - 16, boxH = kCellHeight - 44;
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "missing or unreadable: %s\n", file.c_str());
      label += "  MISSING";
      ++problems;
    } else {
      const int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
      if (iw != w || ih != h) {
        std::fprintf(stderr, "%s is %dx%d, its load form needs %dx%d\n", file.c_str(), iw, ih, w, h);
        label += "  WRONG SIZE";
        ++problems;
      }
      // Fits the image into the 304x196 box but enlarges it at most 4 times. A 32x32 image gets
      // min(9.5, 6.125, 4) = 4, so it is shown at 128x128 and centred.
      const double scale = std::min({boxW / iw, boxH / ih, 4.0});
      const double dx = x0 + 8 + (boxW - iw * scale) / 2, dy = y0 + 8 + (boxH - ih * scale) / 2;
      Checkerboard(cr, dx, dy, iw * scale, ih * scale);
      cairo_save(cr);
      cairo_translate(cr, dx, dy);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, image, 0, 0);
      // Nearest filtering while enlarging keeps each pixel a sharp square.
      cairo_pattern_set_filter(cairo_get_source(cr), scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      // Cell boundaries of cut images.
      cairo_set_source_rgba(cr, 0.2, 0.9, 1.0, 0.5);
      cairo_set_line_width(cr, 1);
      // The lines follow the job's cell size, so a wrong-size image shows where its cells should
      // fall. The 0.5 offset puts each 1-pixel line on a single pixel column or row.
      for (int c = 1; c < job.columns; ++c) {
        cairo_move_to(cr, dx + c * job.cellWidth * scale + 0.5, dy);
        cairo_line_to(cr, dx + c * job.cellWidth * scale + 0.5, dy + ih * scale);
      }
      for (int r = 1; r < job.rows; ++r) {
        cairo_move_to(cr, dx, dy + r * job.cellHeight * scale + 0.5);
        cairo_line_to(cr, dx + iw * scale, dy + r * job.cellHeight * scale + 0.5);
      }
      cairo_stroke(cr);
    }
    cairo_surface_destroy(image);
    cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Path on one line, size and cells on the next: long paths stay inside the cell.
    cairo_set_font_size(cr, 12);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    // Everything before the first double space is the path; the size, cells and any MISSING or
    // WRONG SIZE mark go on the second line.
    const size_t split = label.find("  ");
    cairo_move_to(cr, x0 + 8, y0 + kCellHeight - 20);
    cairo_show_text(cr, label.substr(0, split).c_str());
    cairo_move_to(cr, x0 + 8, y0 + kCellHeight - 6);
    cairo_show_text(cr, label.substr(split + 2).c_str());
  }
  finishPage();
  if (problems) std::fprintf(stderr, "%d problem(s)\n", problems);
  return problems ? 1 : 0;
}
