// One draw of a frame resolved into what it paints (the pixels, where, how
// they blend), and the painting of it into one horizontal band of the frame.
// A job only reads its pixels and writes its band, so bands paint in parallel.
#pragma once

#include <cstdint>

#include "platform/cpu/blend.h"
#include "platform/cpu/stretch.h"
#include "platform/cpu/triangle.h"
#include "platform/cpu/turn.h"

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

struct PaintJob {
  enum class Kind : uint8_t {
    kClear,     // the whole frame black
    kPicture,   // src as it is at (x, y)
    kStretch,   // stretch, stretched row by row as painted, at (x, y)
    kTurn,      // src (or, without pixels, stretch) turned by bounds as painted; (x, y, w, h)
                // are the bounds on screen
    kQuad,      // src (a whole texture) on two triangles
    kBox,       // one colour
  };
  Kind kind;
  bool smooth, flip, fill;
  SpanBlend blend;
  int x, y, w, h;          // on screen; a box's right and bottom are x + w, y + h
  PictureView src;
  Stretch stretch;
  TurnedBounds bounds;
  const TexturedTriangle* triangles;   // quad: two, painted in turn
  uint32_t color;          // box
};

// Rows y0 .. y1-1 of a 640-pixel-wide frame.
struct FrameBand {
  uint32_t* frame;
  int y0, y1;
};

void PaintJobInBand(const FrameBand& band, const PaintJob& job);

// Row y of a turned picture in full (w = bounds.w pixels), clear where nothing
// lands: the rows of a turned picture that is kept.
void MakeTurnedRow(const PictureView& src, const TurnedBounds& b, bool smooth, bool flip, int y,
                   uint32_t* out);
