/*
 * Makes rows of an image that is scaled and then turned about a centre. TurnBounds works out, once
 * per draw, where the turned picture lies and the 16.16 steps that walk each of its pixels back
 * into the source. MakeScaledView lets the samplers read the source at its drawn size by nearest
 * scaling. TurnRow then fills any span of one row. Whole quarter turns are copied pixel for pixel,
 * and other angles are sampled nearest or bilinear. No state is kept between calls, so rows may be
 * made in any order.
 */
#include "platform/cpu_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMORA_SSE2 1
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;

void Rotate(double sx, double sy, double s, double c, float cx, float cy, double* dx, double* dy) {
  sx -= cx;
  sy -= cy;
  *dx = c * sx - s * sy + cx;
  *dy = s * sx + c * sy + cy;
}

// For one quarter turn the picture is src.h wide and src.w high, and output (x, y) reads source
// (y, src.h - 1 - x). A flip then mirrors the source column chosen.
void QuarterRow(const ScaledView& src, const TurnedBounds& b, bool flip, int y, int x0, int x1,
                uint32_t* out) {
  for (int x = x0; x < x1; ++x) {
    int sx = x;
    int sy = y;
    switch (b.quarters) {
      case 1: sx = y; sy = src.h - 1 - x; break;
      case 2: sx = src.w - 1 - x; sy = src.h - 1 - y; break;
      case 3: sx = src.w - 1 - y; sy = x; break;
      default: break;
    }
    if (flip) sx = src.w - 1 - sx;
    *out++ = src.At(sx, sy);
  }
}

#ifndef VELMORA_SSE2
int Ch(uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 255); }

// For each channel, this lerps along x by ex / 65536 in both rows, then between the rows by ey.
// For example, 0 and 200 with ex = 0x8000 give (200 * 32768) >> 16 = 100.
uint32_t Bilinear(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    int t1 = ((((Ch(c01, k) - Ch(c00, k)) * ex) >> 16) + Ch(c00, k)) & 0xff;
    int t2 = ((((Ch(c11, k) - Ch(c10, k)) * ex) >> 16) + Ch(c10, k)) & 0xff;
    out |= static_cast<uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xff) << (8 * k);
  }
  return out;
}
#endif

#ifdef VELMORA_SSE2
// The same lerps as SDL's rotozoomer, two pixels' channels at a time; within one level
// of it (the weights lose their lowest bit).
uint32_t BilinearSse(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
  const __m128i zero = _mm_setzero_si128();
  __m128i left = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c00)), zero);
  left = _mm_unpacklo_epi64(left, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c10)), zero));
  __m128i right = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c01)), zero);
  right = _mm_unpacklo_epi64(right, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c11)), zero));
  // _mm_mulhi_epi16 multiplies as signed, so a weight up to 0xffff is halved to below 0x8000 and
  // the difference is doubled to keep the scale. A doubled difference of -510 .. 510 still fits in
  // 16 bits.
  __m128i wx = _mm_set1_epi16(static_cast<short>(ex >> 1));
  __m128i rows = _mm_add_epi16(left, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(right, left), 1), wx));
  __m128i top = rows;
  __m128i bottom = _mm_unpackhi_epi64(rows, rows);
  __m128i wy = _mm_set1_epi16(static_cast<short>(ey >> 1));
  __m128i out = _mm_add_epi16(top, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(bottom, top), 1), wy));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
}
#endif

// This rounds down where C++ division truncates towards zero. For example, -7 / 2 gives -3 with
// remainder -1 and differing signs, so the result is -4.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Narrows [*x0, *x1) to the x where lo <= start + x * step <= hi.
void KeepInside(int64_t start, int64_t step, int64_t lo, int64_t hi, int* x0, int* x1) {
  if (step == 0) {
    if (start < lo || start > hi) *x1 = *x0;
    return;
  }
  // Negating start and both limits, which then swap, makes the step positive without changing
  // which x pass.
  if (step < 0) {
    start = -start;
    step = -step;
    std::swap(lo, hi);
    lo = -lo;
    hi = -hi;
  }
  // For example, with start -100000, step 65536 and lo 0, first = 2, since x = 1 gives -34464 and
  // x = 2 gives 31072.
  int64_t first = -FloorDiv(start - lo, step);      // ceil((lo - start) / step)
  int64_t last = FloorDiv(hi - start, step);
  int64_t from = std::max<int64_t>(*x0, first);
  int64_t to = std::min<int64_t>(*x1, last + 1);
  if (to <= from) {
    *x1 = *x0;   // nothing left
    return;
  }
  *x0 = static_cast<int>(from);
  *x1 = static_cast<int>(to);
}

// Only the pixels whose four samples all lie inside the source are drawn; the
// range of them is found first, so the empty corners of the bounds cost nothing.
template <bool kScaled>
void SmoothRow(const ScaledView& src, int sdx, int sdy, int icos, int isin, bool flip, int n,
               uint32_t* out) {
  int x0 = 0, x1 = n;
  // Bilinear reads columns dx and dx + 1, so dx may reach only w - 2. With a flip, dx becomes w -
  // 1 - dx, so the allowed fixed-point range moves up by one pixel.
  int64_t lowX = flip ? 0x10000 : 0;
  KeepInside(sdx, icos, lowX, lowX + (int64_t{src.w} - 1) * 0x10000 - 1, &x0, &x1);
  KeepInside(sdy, isin, 0, (int64_t{src.h} - 1) * 0x10000 - 1, &x0, &x1);
  std::fill(out, out + x0, 0u);
  std::fill(out + x1, out + n, 0u);
  sdx += x0 * icos;
  sdy += x0 * isin;
  for (int x = x0; x < x1; ++x, sdx += icos, sdy += isin) {
    int dx = sdx >> 16;
    int dy = sdy >> 16;
    if (flip) dx = src.w - 1 - dx;
    uint32_t c00, c01, c10, c11;
    // A scaled view maps each sample through At. An unscaled one reads the neighbours straight
    // from this row and the next, one stride apart.
    if (kScaled) {
      c00 = src.At(dx, dy), c01 = src.At(dx + 1, dy), c10 = src.At(dx, dy + 1), c11 = src.At(dx + 1, dy + 1);
    } else {
      const uint32_t* p = src.pixels + dy * src.stride + dx;
      c00 = p[0], c01 = p[1], c10 = p[src.stride], c11 = p[src.stride + 1];
    }
    if (((c00 | c01 | c10 | c11) >> 24) == 0) {   // all clear: nothing to mix
      out[x] = 0;
      continue;
    }
    if (flip) {
      std::swap(c00, c01);
      std::swap(c10, c11);
    }
#ifdef VELMORA_SSE2
    out[x] = BilinearSse(c00, c01, c10, c11, sdx & 0xffff, sdy & 0xffff);
#else
    out[x] = Bilinear(c00, c01, c10, c11, sdx & 0xffff, sdy & 0xffff);
#endif
  }
}

void NearestRow(const ScaledView& src, int sdx, int sdy, int icos, int isin, bool flip, int n,
                uint32_t* out) {
  for (int x = 0; x < n; ++x, sdx += icos, sdy += isin) {
    int dx = sdx >> 16;
    int dy = sdy >> 16;
    // Negative positions become huge when cast to unsigned, so one compare per axis rejects both
    // sides.
    if (static_cast<unsigned>(dx) >= static_cast<unsigned>(src.w) ||
        static_cast<unsigned>(dy) >= static_cast<unsigned>(src.h)) {
      out[x] = 0;
      continue;
    }
    out[x] = src.At(flip ? src.w - 1 - dx : dx, dy);
  }
}

}  // namespace

ScaledView MakeScaledView(const uint32_t* pixels, int stride, int sourceW, int sourceH, int w,
                          int h) {
  // Equal sizes keep an exact 0x10000. For example, 32 drawn at 48 gives (32 << 16) / 48 = 43690,
  // and At(47, y) then reads column 47 * 43690 >> 16 = 31.
  ScaledView view{pixels, stride, w, h, 0x10000, 0x10000};
  if (w != sourceW) view.stepX = (static_cast<uint32_t>(sourceW) << 16) / static_cast<uint32_t>(w);
  if (h != sourceH) view.stepY = (static_cast<uint32_t>(sourceH) << 16) / static_cast<uint32_t>(h);
  return view;
}

TurnedBounds TurnBounds(int w, int h, double degrees, float cx, float cy) {
  double s = std::sin(degrees * (kPi / 180.0));
  double c = std::cos(degrees * (kPi / 180.0));
  double xs[4], ys[4];
  // The bounds come from the centres of the four corner pixels, floored below and ceiled above.
  Rotate(0.5, 0.5, s, c, cx, cy, &xs[0], &ys[0]);
  Rotate(w - 0.5, 0.5, s, c, cx, cy, &xs[1], &ys[1]);
  Rotate(0.5, h - 0.5, s, c, cx, cy, &xs[2], &ys[2]);
  Rotate(w - 0.5, h - 0.5, s, c, cx, cy, &xs[3], &ys[3]);
  TurnedBounds b{};
  b.x = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
  b.y = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
  b.w = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) - b.x;
  b.h = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) - b.y;
  // The sampler walks from the screen back into the source: the opposite turn.
  b.icos = static_cast<int>(c * 65536.0);
  b.isin = static_cast<int>(-s * 65536.0);
  b.originX = static_cast<int>(cx * 65536.0);
  b.originY = static_cast<int>(cy * 65536.0);
  b.cx = cx;
  b.cy = cy;
  // A whole multiple of 90 degrees takes the exact copy, with width and height swapped for odd
  // quarters. For example, -90 gives ((-1 % 4) + 4) % 4 = 3.
  int quarters = static_cast<int>(degrees / 90);
  if (quarters == degrees / 90) {
    b.quarter = true;
    b.quarters = ((quarters % 4) + 4) % 4;
    b.w = b.quarters & 1 ? h : w;
    b.h = b.quarters & 1 ? w : h;
  }
  return b;
}

void TurnRow(const ScaledView& src, const TurnedBounds& b, bool smooth, bool flip, int y, int x0,
             int x1, uint32_t* out) {
  if (b.quarter) {
    QuarterRow(src, b, flip, y, x0, x1, out);
    return;
  }
  // From the row's first pixel, as the renderer steps, then on to x0.
  double sx = b.x + 0.5 - b.cx;
  double sy = b.y + y + 0.5 - b.cy;
  // The pixel centre is turned back into the source and half a pixel is taken off. The integer
  // part then names the top-left of the four samples, and the fraction weighs them.
  int sdx = static_cast<int>((b.icos * sx - b.isin * sy) + b.originX - 32768) + x0 * b.icos;
  int sdy = static_cast<int>((b.isin * sx + b.icos * sy) + b.originY - 32768) + x0 * b.isin;
  bool scaled = src.stepX != 0x10000 || src.stepY != 0x10000;
  if (smooth && scaled) {
    SmoothRow<true>(src, sdx, sdy, b.icos, b.isin, flip, x1 - x0, out);
  } else if (smooth) {
    SmoothRow<false>(src, sdx, sdy, b.icos, b.isin, flip, x1 - x0, out);
  } else {
    NearestRow(src, sdx, sdy, b.icos, b.isin, flip, x1 - x0, out);
  }
}
