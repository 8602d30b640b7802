// The image side of the generator: one job per image file of dat/img, with the
// drawer that paints it cell by cell.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Paints one cell; the origin is the cell's top-left corner and drawing is clipped
// to the cell of w x h pixels. frame is the cell index, row by row.
using CellDrawer = std::function<void(cairo_t* cr, int frame, double w, double h)>;

struct ImageJob {
  std::string path;  // relative to dat/, e.g. "img/char/chmodel.img"
  int columns, rows, cellWidth, cellHeight;
  CellDrawer draw;
};

// Every image of the game, in a fixed order.
std::vector<ImageJob> ImageJobs();

// Renders a job into a new ARGB32 surface with the game's transparency rules applied.
cairo_surface_t* RenderImage(const ImageJob& job);

// The drawers, one family per file.
void AddPlayerImages(std::vector<ImageJob>& jobs);
void AddEnemyImages(std::vector<ImageJob>& jobs);
void AddBulletImages(std::vector<ImageJob>& jobs);
void AddEffectImages(std::vector<ImageJob>& jobs);
void AddStageImages(std::vector<ImageJob>& jobs);
void AddScreenImages(std::vector<ImageJob>& jobs);
void AddStoryImages(std::vector<ImageJob>& jobs);

inline ImageJob Whole(std::string path, int w, int h, CellDrawer draw) {
  return {std::move(path), 1, 1, w, h, std::move(draw)};
}
inline ImageJob Strip(std::string path, int columns, int rows, int w, int h, CellDrawer draw) {
  return {std::move(path), columns, rows, w, h, std::move(draw)};
}

}  // namespace assetgen
