// Pictures made for one draw: an image scaled to a whole-pixel size, then
// turned about its centre, the way SDL's software renderer makes them: the
// size is cut to whole pixels first, the turn samples in 16.16 fixed point
// (nearest, or bilinear when the filter is), and a quarter turn is exact.
#pragma once

#include <cstdint>

// An image seen at a drawn size of w x h: pixel (x, y) is the source pixel that
// nearest scaling puts there.
struct ScaledView {
  const uint32_t* pixels;
  int stride;        // pixels per source row
  int w, h;          // drawn size
  uint32_t stepX, stepY;   // source pixels per drawn pixel, 16.16

  uint32_t At(int x, int y) const {
    return pixels[(static_cast<uint32_t>(y) * stepY >> 16) * stride +
                  (static_cast<uint32_t>(x) * stepX >> 16)];
  }
};

// A sourceW x sourceH picture seen at w x h (both sizes above zero).
ScaledView MakeScaledView(const uint32_t* pixels, int stride, int sourceW, int sourceH, int w,
                          int h);

// Where the turned picture lies relative to the top-left corner of the unturned
// one, its size, and how the sampler steps through the source.
struct TurnedBounds {
  int x, y, w, h;
  int icos, isin;        // 16.16 steps back from the screen to the source
  int originX, originY;  // 16.16 position of the centre
  bool quarter;          // a whole number of quarter turns: copied exactly
  int quarters;          // 0 .. 3
  float cx, cy;          // the centre, relative to the unturned corner
};

// The bounds of a w x h picture turned by degrees (clockwise on screen) about (cx, cy).
TurnedBounds TurnBounds(int w, int h, double degrees, float cx, float cy);

// Pixels x0 .. x1-1 of row y of the turned picture (coordinates within its
// bounds) into out[0 .. x1-x0-1]; transparent where no source pixel lands. flip
// mirrors the source left-right first.
void TurnRow(const ScaledView& src, const TurnedBounds& b, bool smooth, bool flip, int y, int x0,
             int x1, uint32_t* out);
