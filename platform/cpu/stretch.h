// Stretching a picture to a new whole-pixel size the way SDL's software
// renderer does before it turns or draws it: nearest sampling from the middle
// of each step, or bilinear in 7-bit fixed point with the edges held.
#pragma once

#include <cstdint>

// A w x h picture inside a larger one.
struct PictureView {
  const uint32_t* pixels;
  int stride;   // pixels per row
  int w, h;
};

// How one axis of w source pixels maps onto n drawn ones (bilinear).
struct StretchAxis {
  int start, step;        // 16.16 source position of the first drawn pixel, and per pixel
  int leftPad, rightPad;  // drawn pixels held at the first and the last source pixel
};
StretchAxis MakeStretchAxis(int source, int drawn);

struct Stretch {
  PictureView src;
  int w, h;          // drawn size, both above zero
  bool smooth;       // bilinear, else nearest
  StretchAxis x, y;  // bilinear only
};
Stretch MakeStretch(const PictureView& src, int w, int h, bool smooth);

// Pixels x0 .. x1-1 of row y of the stretched picture into out[0 .. x1-x0-1].
void StretchRow(const Stretch& s, int y, int x0, int x1, uint32_t* out);
