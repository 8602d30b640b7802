// Turning a picture about a centre the way SDL's software renderer turns it:
// the bounds from the corners' pixel centres, the sampler stepping back into
// the source in 16.16 fixed point (nearest, or bilinear where all four samples
// lie inside), and a whole number of quarter turns copied exactly.
#pragma once

#include <cstdint>

#include "platform/cpu/stretch.h"

// Where the turned picture lies relative to the top-left corner of the unturned
// one, its size, and how the sampler steps through the source.
struct TurnedBounds {
  int x, y, w, h;
  int icos, isin;        // 16.16 steps back from the screen to the source
  int originX, originY;  // 16.16 position of the centre
  bool quarter;          // a whole number of quarter turns: copied exactly
  int quarters;          // 0 .. 3
  bool flipY;            // a quarter turn mirrored top to bottom as well
  float cx, cy;          // the centre, relative to the unturned corner
};

// The bounds of a w x h picture turned by degrees (clockwise on screen) about (cx, cy).
TurnedBounds TurnBounds(int w, int h, double degrees, float cx, float cy);

// Row y of the turned picture (coordinates within its bounds), pixels x0 .. x1-1:
// writes out[x - x0] for the x in [*first, *last) where a source pixel lands and
// leaves the rest of out alone (those pixels are clear). flip mirrors the
// source left-right first.
void TurnRow(const PictureView& src, const TurnedBounds& b, bool smooth, bool flip, int y,
             int x0, int x1, uint32_t* out, int* first, int* last);

// The same, turning an image stretched as it is read: for drawn sizes too large
// to keep a stretched copy of.
void TurnStretchedRow(const Stretch& src, const TurnedBounds& b, bool smooth, bool flip, int y,
                      int x0, int x1, uint32_t* out, int* first, int* last);
