/*
 * Turns a picture about a centre, one row at a time. The picture is either held in memory or
 * stretched as it is read, and both sit behind the same small source interface (size, one pixel, a
 * 2x2 square), so one template serves both. TurnBounds works out, once per draw, the box on screen
 * and the 16.16 steps back into the source. TurnRow and TurnStretchedRow then fill whichever span
 * of a row the caller asks for. A whole number of quarter turns is an exact index remap; any other
 * angle narrows the span to where the samples stay inside the source, then steps through it as
 * nearest or bilinear.
 */
#include "platform/cpu/turn.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMORA_SSE2 1
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns (sx, sy) about (cx, cy) by the angle whose sine and cosine are s and c; TurnBounds uses it
// on the four corner centres.
void Rotate(double sx, double sy, double s, double c, float cx, float cy, double* dx, double* dy) {
  sx -= cx;
  sy -= cy;
  *dx = c * sx - s * sy + cx;
  *dy = s * sx + c * sy + cy;
}

// Where the sampler reads: a picture in memory, or an image stretched as it is
// read (for drawn sizes too large to keep).
struct ViewSource {
  const PictureView& view;
  int w() const { return view.w; }
  int h() const { return view.h; }
  uint32_t At(int x, int y) const { return view.pixels[static_cast<ptrdiff_t>(y) * view.stride + x]; }
  // Reads in the order c00, c01, c10, c11 (right, then lower neighbours); the caller keeps x + 1
  // and y + 1 inside, as TurnSourceRow's narrowing does.
  void Square(int x, int y, uint32_t c[4]) const {
    const uint32_t* p = view.pixels + static_cast<ptrdiff_t>(y) * view.stride + x;
    c[0] = p[0], c[1] = p[1], c[2] = p[view.stride], c[3] = p[view.stride + 1];
  }
};

struct StretchSource {
  const Stretch& stretch;
  int w() const { return stretch.w; }
  int h() const { return stretch.h; }
  uint32_t At(int x, int y) const {
    uint32_t out;
    StretchRow(stretch, y, x, x + 1, &out);
    return out;
  }
  // Same order as ViewSource::Square, built from two two-pixel stretched reads of rows y and y +
  // 1.
  void Square(int x, int y, uint32_t c[4]) const {
    StretchRow(stretch, y, x, x + 2, c);
    StretchRow(stretch, y + 1, x, x + 2, c + 2);
  }
};

// Maps each destination pixel back to exactly one source pixel. For example, a quarter turn on a
// source three rows high sends destination (0, 0) to source (0, 2). The mirrors act on source
// coordinates after the turn.
template <typename Source>
void QuarterRow(const Source& src, const TurnedBounds& b, bool flip, int y, int x0, int x1,
                uint32_t* out) {
  for (int x = x0; x < x1; ++x) {
    int sx = x;
    int sy = y;
    switch (b.quarters) {
      case 1: sx = y; sy = src.h() - 1 - x; break;
      case 2: sx = src.w() - 1 - x; sy = src.h() - 1 - y; break;
      case 3: sx = src.w() - 1 - y; sy = x; break;
      default: break;
    }
    if (flip) sx = src.w() - 1 - sx;
    if (b.flipY) sy = src.h() - 1 - sy;
    *out++ = src.At(sx, sy);
  }
}

#ifdef VELMORA_SSE2
// (d * e) >> 16 for signed 16-bit d and a weight e of 0 .. 65535, exactly:
// the signed high product sees e - 65536 when e's top bit is set.
__m128i ScaleDiff(__m128i d, __m128i e, __m128i topBit) {
  // Example: e = 0xC000 is seen as -16384, so mulhi yields (d * e >> 16) - d; adding d back under
  // the mask restores the exact result.
  return _mm_add_epi16(_mm_mulhi_epi16(d, e), _mm_and_si128(d, topBit));
}

// The renderer's lerps across, then down, in 16.16: exactly its integer arithmetic.
uint32_t Bilinear(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
  const __m128i zero = _mm_setzero_si128();
  // The low four 16-bit lanes hold c00's channels (c01's in right) and the high four hold c10's
  // (c11's), so one lerp across makes the top and bottom rows together.
  __m128i left = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c00)), _mm_cvtsi32_si128(static_cast<int>(c10))), zero);
  __m128i right = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c01)), _mm_cvtsi32_si128(static_cast<int>(c11))), zero);
  __m128i wx = _mm_set1_epi16(static_cast<short>(ex));
  __m128i topX = _mm_set1_epi16(static_cast<short>(ex & 0x8000 ? -1 : 0));
  __m128i rows = _mm_add_epi16(left, ScaleDiff(_mm_sub_epi16(right, left), wx, topX));
  // The bottom row's lerp is moved into the low lanes so that the downward lerp lands there;
  // packus then takes the low four lanes back to bytes.
  __m128i bottom = _mm_unpackhi_epi64(rows, rows);
  __m128i wy = _mm_set1_epi16(static_cast<short>(ey));
  __m128i topY = _mm_set1_epi16(static_cast<short>(ey & 0x8000 ? -1 : 0));
  __m128i out = _mm_add_epi16(rows, ScaleDiff(_mm_sub_epi16(bottom, rows), wy, topY));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
}
#else
int Ch(uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 255); }

uint32_t Bilinear(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    // The same lerps, one channel at a time, with & 0xff keeping each result to a byte.
    int t1 = ((((Ch(c01, k) - Ch(c00, k)) * ex) >> 16) + Ch(c00, k)) & 0xff;
    int t2 = ((((Ch(c11, k) - Ch(c10, k)) * ex) >> 16) + Ch(c10, k)) & 0xff;
    out |= static_cast<uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xff) << (8 * k);
  }
  return out;
}
#endif

// Rounds toward minus infinity: FloorDiv(-7, 2) is -4, where C++ division gives -3.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Narrows [*x0, *x1) to the x where lo <= start + x * step <= hi.
void KeepInside(int64_t start, int64_t step, int64_t lo, int64_t hi, int* x0, int* x1) {
  if (step == 0) {
    if (start < lo || start > hi) *x1 = *x0;
    return;
  }
  // A negative step is made positive by negating everything: lo <= start + x * step <= hi becomes
  // -hi <= -start + x * (-step) <= -lo.
  if (step < 0) {
    start = -start;
    step = -step;
    std::swap(lo, hi);
    lo = -lo;
    hi = -hi;
  }
  // Example: start 0, step 0x10000, lo 0 and hi 3 * 0x10000 - 1 give from 0 and to 2 + 1, so x
  // runs over [0, 3).
  int64_t from = std::max<int64_t>(*x0, -FloorDiv(start - lo, step));   // ceil((lo - start) / step)
  int64_t to = std::min<int64_t>(*x1, FloorDiv(hi - start, step) + 1);
  if (to <= from) {
    *x1 = *x0;   // nothing left
    return;
  }
  *x0 = static_cast<int>(from);
  *x1 = static_cast<int>(to);
}

// Pixels whose four samples all lie inside the source; the range of them is
// found first, so that the empty corners of the bounds cost nothing.
template <typename Source>
void SmoothRow(const Source& src, int sdx, int sdy, int icos, int isin, bool flip, int x0, int x1,
               uint32_t* out) {
  for (int x = x0; x < x1; ++x, sdx += icos, sdy += isin) {
    int dx = sdx >> 16;
    int dy = sdy >> 16;
    // Under flip the square is read at the mirrored column and its right neighbour w - dx, and is
    // swapped below; lowX keeps dx at least 1, so w - dx stays inside the row.
    if (flip) dx = src.w() - 1 - dx;
    uint32_t c[4];
    src.Square(dx, dy, c);
    uint32_t c00 = c[0], c01 = c[1], c10 = c[2], c11 = c[3];
    // Bilinear of four zero words is zero too, so this only saves the arithmetic.
    if ((c00 | c01 | c10 | c11) == 0) {
      out[x] = 0;   // all clear and black: nothing to mix
      continue;
    }
    if (flip) {
      std::swap(c00, c01);
      std::swap(c10, c11);
    }
    out[x] = Bilinear(c00, c01, c10, c11, sdx & 0xffff, sdy & 0xffff);
  }
}

template <typename Source>
void NearestRow(const Source& src, int sdx, int sdy, int icos, int isin, bool flip, int x0, int x1,
                uint32_t* out) {
  for (int x = x0; x < x1; ++x, sdx += icos, sdy += isin) {
    int dx = sdx >> 16;
    out[x] = src.At(flip ? src.w() - 1 - dx : dx, sdy >> 16);
  }
}

template <typename Source>
void TurnSourceRow(const Source& src, const TurnedBounds& b, bool smooth, bool flip, int y, int x0,
                   int x1, uint32_t* out, int* first, int* last) {
  *first = x0;
  *last = x1;
  // Quarter turns ignore smooth and write the whole span, so *first and *last stay x0 and x1.
  if (b.quarter) {
    QuarterRow(src, b, flip, y, x0, x1, out);
    return;
  }
  // From the row's first pixel, as the renderer steps.
  double sx = b.x + 0.5 - b.cx;
  double sy = b.y + y + 0.5 - b.cy;
  // The 16.16 source position of pixel 0 of the row; 32768 is half a texel, so the integer part is
  // the sample read (the top-left one when smooth).
  int sdx = static_cast<int>((b.icos * sx - b.isin * sy) + b.originX - 32768);
  int sdy = static_cast<int>((b.isin * sx + b.icos * sy) + b.originY - 32768);
  // The x where the sample lies inside the source (all four, when smooth).
  int64_t edge = smooth ? 1 : 0;
  // Smooth reads dx + 1 and dy + 1, so the upper limit drops by one texel; under flip the columns
  // read are w - 1 - dx and w - dx, so x shifts up to [1, w - 1]. Example: an unflipped smooth row
  // with w = 4 allows dx of at most 2.
  int64_t lowX = smooth && flip ? 0x10000 : 0;
  KeepInside(sdx, b.icos, lowX, lowX + (src.w() - edge) * int64_t{0x10000} - 1, first, last);
  KeepInside(sdy, b.isin, 0, (src.h() - edge) * int64_t{0x10000} - 1, first, last);
  if (*first >= *last) return;
  sdx += *first * b.icos;
  sdy += *first * b.isin;
  // Offset so that the row functions index by absolute x yet still write out[x - x0].
  uint32_t* at = out - x0;
  if (smooth) {
    SmoothRow(src, sdx, sdy, b.icos, b.isin, flip, *first, *last, at);
  } else {
    NearestRow(src, sdx, sdy, b.icos, b.isin, flip, *first, *last, at);
  }
}

}  // namespace

// Example: w = h = 2 at 0 degrees about (1, 1) rotates centres 0.5 and 1.5, giving x = 0 and w =
// ceil(1.5) - 0 = 2.
TurnedBounds TurnBounds(int w, int h, double degrees, float cx, float cy) {
  double s = std::sin(degrees * (kPi / 180.0));
  double c = std::cos(degrees * (kPi / 180.0));
  double xs[4], ys[4];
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
  // Only an exact multiple of 90 counts. The modulo brings negative counts into 0 .. 3, so -90
  // gives -1 and then 3. An odd count swaps w and h, while b.x and b.y keep their corner-derived
  // values.
  int quarters = static_cast<int>(degrees / 90);
  if (quarters == degrees / 90) {
    b.quarter = true;
    b.quarters = ((quarters % 4) + 4) % 4;
    b.w = b.quarters & 1 ? h : w;
    b.h = b.quarters & 1 ? w : h;
  }
  return b;
}

void TurnRow(const PictureView& src, const TurnedBounds& b, bool smooth, bool flip, int y,
             int x0, int x1, uint32_t* out, int* first, int* last) {
  // Each wrapper instantiates TurnSourceRow for its own source type, so the sampling is shared.
  TurnSourceRow(ViewSource{src}, b, smooth, flip, y, x0, x1, out, first, last);
}

void TurnStretchedRow(const Stretch& src, const TurnedBounds& b, bool smooth, bool flip, int y,
                      int x0, int x1, uint32_t* out, int* first, int* last) {
  TurnSourceRow(StretchSource{src}, b, smooth, flip, y, x0, x1, out, first, last);
}
