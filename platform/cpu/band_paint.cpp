/*
 * Paints one PaintJob into one band of the 640-pixel-wide frame. PaintJobInBand dispatches on the
 * job's kind. Each painter clips to the frame width and the band's rows, then points at or builds
 * one source row per frame row. It hands that row to BlendSpan or FillSpan, which do all the
 * blending. Row buffers are locals of one frame width, so painters of different bands share no
 * writable state.
 */
#include "platform/cpu/band_paint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The rows and columns of a rectangle that fall in the band; false when none do.
bool Clip(const FrameBand& band, int x, int y, int w, int h, int* x0, int* x1, int* y0, int* y1) {
  *x0 = std::max(x, 0);
  *x1 = std::min(x + w, kFrameWidth);
  *y0 = std::max(y, band.y0);
  *y1 = std::min(y + h, band.y1);
  // This is false when w or h is 0 or less, or when the rectangle lies outside the band. For band
  // rows 120 to 239, a job at y 100 with h 30 keeps rows 120 to 129.
  return *x0 < *x1 && *y0 < *y1;
}

uint32_t* Line(const FrameBand& band, int y) { return band.frame + y * kFrameWidth; }

void PaintPicture(const FrameBand& band, const PaintJob& job) {
  int x0, x1, y0, y1;
  if (!Clip(band, job.x, job.y, job.w, job.h, &x0, &x1, &y0, &y1)) return;
  for (int y = y0; y < y1; ++y) {
    // The source offset is row y - job.y and column x0 - job.x. With job.x at -5, x0 is 0 and the
    // first 5 source pixels are skipped.
    const uint32_t* src = job.src.pixels + static_cast<ptrdiff_t>(y - job.y) * job.src.stride + (x0 - job.x);
    BlendSpan(Line(band, y) + x0, src, x1 - x0, job.blend);
  }
}

void PaintStretch(const FrameBand& band, const PaintJob& job) {
  int x0, x1, y0, y1;
  if (!Clip(band, job.x, job.y, job.w, job.h, &x0, &x1, &y0, &y1)) return;
  uint32_t row[kFrameWidth];
  for (int y = y0; y < y1; ++y) {
    // StretchRow works in job-relative rows and columns.
    StretchRow(job.stretch, y - job.y, x0 - job.x, x1 - job.x, row);
    BlendSpan(Line(band, y) + x0, row, x1 - x0, job.blend);
  }
}

// A row of a turned job, from its picture or, without one, from its stretch.
void TurnJobRow(const PaintJob& job, bool smooth, int y, int x0, int x1, uint32_t* out, int* first,
                int* last) {
  if (job.src.pixels != nullptr) {
    TurnRow(job.src, job.bounds, smooth, job.flip, y, x0, x1, out, first, last);
  } else {
    TurnStretchedRow(job.stretch, job.bounds, smooth, job.flip, y, x0, x1, out, first, last);
  }
}

// A turned picture drawn without blending replaces the frame wherever a source
// pixel lands by the nearest rule, with black where a bilinear sample lacks one.
void CopyTurnedRow(const PaintJob& job, int y, int x0, int x1, uint32_t* line) {
  uint32_t row[kFrameWidth];
  int first, last;
  // The nearest pass runs first, so first and last give the span where source pixels land.
  TurnJobRow(job, false, y, x0, x1, row, &first, &last);
  if (job.smooth && first < last) {
    std::fill(row + (first - x0), row + (last - x0), 0u);
    int inner0, inner1;
    // The bilinear pass redoes only the span the nearest pass covered.
    TurnJobRow(job, true, y, first, last, row + (first - x0), &inner0, &inner1);
  }
  // Pixels outside first to last keep what the frame held.
  if (first < last) BlendSpan(line + (first - x0), row + (first - x0), last - first, job.blend);
}

void PaintTurn(const FrameBand& band, const PaintJob& job) {
  int x0, x1, y0, y1;
  if (!Clip(band, job.x, job.y, job.w, job.h, &x0, &x1, &y0, &y1)) return;
  uint32_t row[kFrameWidth];
  for (int y = y0; y < y1; ++y) {
    int from = x0 - job.x, to = x1 - job.x;
    if (job.blend.mode == SpanMode::kCopy) {
      // The frame line starts at x0, which lines up with column from of the job.
      CopyTurnedRow(job, y - job.y, from, to, Line(band, y) + x0);
      continue;
    }
    int first, last;
    TurnJobRow(job, job.smooth, y - job.y, from, to, row, &first, &last);
    if (first < last) {
      // first is job-relative, so its frame column is job.x + first. The row buffer starts at
      // from.
      BlendSpan(Line(band, y) + job.x + first, row + (first - from), last - first, job.blend);
    }
  }
}

void PaintBox(const FrameBand& band, const PaintJob& job) {
  // Each piece clips on its own, so a box half off screen still paints its visible edges.
  auto fill = [&](int x, int y, int w, int h) {
    int x0, x1, y0, y1;
    if (!Clip(band, x, y, w, h, &x0, &x1, &y0, &y1)) return;
    for (int r = y0; r < y1; ++r) FillSpan(Line(band, r) + x0, x1 - x0, job.color, job.blend);
  };
  if (job.fill) {
    fill(job.x, job.y, job.w, job.h);
    return;
  }
  // The outline, each pixel once.
  fill(job.x, job.y, job.w, 1);
  if (job.h > 1) fill(job.x, job.y + job.h - 1, job.w, 1);
  if (job.h > 2) {
    fill(job.x, job.y + 1, 1, job.h - 2);
    // When w is 1, the right column would be the left one again, so it is skipped.
    if (job.w > 1) fill(job.x + job.w - 1, job.y + 1, 1, job.h - 2);
  }
}

void PaintQuad(const FrameBand& band, const PaintJob& job) {
  // Only rows are clipped here; TriangleRow reports each row's horizontal span itself.
  int y0 = std::max(job.y, band.y0);
  int y1 = std::min(job.y + job.h, band.y1);
  uint32_t row[kFrameWidth];
  for (int y = y0; y < y1; ++y) {
    // The two triangles are painted in order, so where they overlap the second blends over the
    // first.
    for (int k = 0; k < 2; ++k) {
      int first, last;
      if (TriangleRow(job.triangles[k], job.src, y, row, &first, &last)) {
        BlendSpan(Line(band, y) + first, row, last - first, job.blend);
      }
    }
  }
}

}  // namespace

void PaintJobInBand(const FrameBand& band, const PaintJob& job) {
  switch (job.kind) {
    case PaintJob::Kind::kClear:
      // Opaque black over the band's rows. Line(band, band.y1) is one past its last row.
      std::fill(Line(band, band.y0), Line(band, band.y1), 0xff000000u);
      break;
    case PaintJob::Kind::kPicture: PaintPicture(band, job); break;
    case PaintJob::Kind::kStretch: PaintStretch(band, job); break;
    case PaintJob::Kind::kTurn: PaintTurn(band, job); break;
    case PaintJob::Kind::kQuad: PaintQuad(band, job); break;
    case PaintJob::Kind::kBox: PaintBox(band, job); break;
  }
}

void MakeTurnedRow(const PictureView& src, const TurnedBounds& b, bool smooth, bool flip, int y,
                   uint32_t* out) {
  int first, last;
  // The row is asked for in full, columns 0 to b.w.
  TurnRow(src, b, smooth, flip, y, 0, b.w, out, &first, &last);
  std::fill(out, out + std::min(first, b.w), 0u);
  // With first 3, last 10 and w 16, pixels 0 to 2 and 10 to 15 are cleared. If first is at least
  // w, the first fill clears the whole row and this one is empty.
  std::fill(out + std::max(last, std::min(first, b.w)), out + b.w, 0u);
}
