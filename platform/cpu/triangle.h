// Textured triangles filled the way SDL's software renderer fills them: the
// corners are cut to whole pixels, each pixel centre is tested against the
// edges with a top-left rule, and the texel comes from integer barycentric
// weights over texel corners (those on the far edges pulled in by one).
#pragma once

#include <cstdint>

#include "platform/cpu/stretch.h"

struct TexturedTriangle {
  bool ok;                    // false when flat or entirely off the frame
  int x, y, w, h;             // the rows and columns to test, on the frame
  int64_t area;
  int64_t bias[3];
  int64_t stepX[3], stepY[3]; // weight changes per pixel across and down
  int64_t origin[3];          // weights at the centre of pixel (x, y)
  int64_t s2s0x, s2s1x, s2s0y, s2s1y, s2xArea, s2yArea;
};

// corners: screen positions; texels: the corners' texture positions in texels.
TexturedTriangle MakeTexturedTriangle(const float corners[3][2], const int texels[3][2],
                                      int frameW, int frameH);

// The pixels of row y inside the triangle, [*first, *last), with their texels
// from texture written to out[x - *first]; false when the row has none.
bool TriangleRow(const TexturedTriangle& t, const PictureView& texture, int y, uint32_t* out,
                 int* first, int* last);
