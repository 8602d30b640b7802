// The bilinear arithmetic is SDL's SSE2 stretcher's: each pair of rows is
// mixed with 7-bit weights and kept to 14 bits, then the pair of columns, and
// the sum is cut to 8 bits. Drawn pixels whose source position falls before
// the first source pixel (or after the last but one) are held at the edge.
#include "platform/cpu/stretch.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMORA_SSE2 1
#endif

namespace {

constexpr int kPrecision = 7;
constexpr int kFracOne = 1 << kPrecision;

int Frac(int fp) { return static_cast<int>((static_cast<uint32_t>(fp) >> (16 - kPrecision)) & (kFracOne - 1)); }
int Index(int fp) { return static_cast<int>(static_cast<uint32_t>(fp) >> 16); }

// The source pixel pair and the weight of the second for drawn pixel i.
void AxisAt(const StretchAxis& axis, int source, int drawn, int i, int* index, int* frac) {
  if (i < axis.leftPad) {
    *index = 0;
    *frac = 0;
  } else if (i >= drawn - axis.rightPad) {
    *index = std::max(source - 2, 0);
    *frac = source >= 2 ? kFracOne : 0;
  } else {
    int fp = axis.start + i * axis.step;
    *index = Index(fp);
    *frac = Frac(fp);
  }
}

#ifdef VELMORA_SSE2
// The two pixels at a and a + next of both rows, mixed.
uint32_t Bilinear(const uint32_t* row0, const uint32_t* row1, int x, int next, __m128i fy0,
                  __m128i fy1, int fx) {
  const __m128i zero = _mm_setzero_si128();
  __m128i top = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row0[x])),
                         _mm_cvtsi32_si128(static_cast<int>(row0[x + next]))), zero);
  __m128i bottom = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row1[x])),
                         _mm_cvtsi32_si128(static_cast<int>(row1[x + next]))), zero);
  __m128i column = _mm_add_epi16(_mm_mullo_epi16(top, fy1), _mm_mullo_epi16(bottom, fy0));
  // column holds the left pixel's channels, then the right one's: pair them up.
  __m128i pairs = _mm_unpacklo_epi16(column, _mm_unpackhi_epi64(column, column));
  __m128i weights = _mm_set1_epi32((fx << 16) | (kFracOne - fx));
  __m128i sum = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 2 * kPrecision);
  sum = _mm_packs_epi32(sum, sum);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}
#else
uint32_t Bilinear(const uint32_t* row0, const uint32_t* row1, int x, int next, int fy0, int fy1,
                  int fx) {
  uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) {
    int left = static_cast<int>((row0[x] >> k) & 255) * fy1 + static_cast<int>((row1[x] >> k) & 255) * fy0;
    int right = static_cast<int>((row0[x + next] >> k) & 255) * fy1 +
                static_cast<int>((row1[x + next] >> k) & 255) * fy0;
    out |= static_cast<uint32_t>((left * (kFracOne - fx) + right * fx) >> (2 * kPrecision)) << k;
  }
  return out;
}
#endif

void SmoothRow(const Stretch& s, int y, int x0, int x1, uint32_t* out) {
  int row = 0, fy = 0;
  AxisAt(s.y, s.src.h, s.h, y, &row, &fy);
  const uint32_t* row0 = s.src.pixels + static_cast<ptrdiff_t>(row) * s.src.stride;
  // A row of weight zero is not read; a picture one pixel wide mixes its one column.
  const uint32_t* row1 = fy != 0 ? row0 + s.src.stride : row0;
  int next = s.src.w > 1 ? 1 : 0;
#ifdef VELMORA_SSE2
  const __m128i fy0 = _mm_set1_epi16(static_cast<short>(fy));
  const __m128i fy1 = _mm_set1_epi16(static_cast<short>(kFracOne - fy));
#else
  const int fy0 = fy, fy1 = kFracOne - fy;
#endif
  for (int x = x0; x < x1; ++x) {
    int column = 0, fx = 0;
    AxisAt(s.x, s.src.w, s.w, x, &column, &fx);
    *out++ = Bilinear(row0, row1, column, next, fy0, fy1, fx);
  }
}

void NearestRow(const Stretch& s, int y, int x0, int x1, uint32_t* out) {
  uint32_t stepY = (static_cast<uint32_t>(s.src.h) << 16) / static_cast<uint32_t>(s.h);
  uint32_t stepX = (static_cast<uint32_t>(s.src.w) << 16) / static_cast<uint32_t>(s.w);
  const uint32_t* row = s.src.pixels + static_cast<ptrdiff_t>((stepY / 2 + static_cast<uint32_t>(y) * stepY) >> 16) * s.src.stride;
  uint32_t position = stepX / 2 + static_cast<uint32_t>(x0) * stepX;
  for (int x = x0; x < x1; ++x, position += stepX) *out++ = row[position >> 16];
}

}  // namespace

StretchAxis MakeStretchAxis(int source, int drawn) {
  StretchAxis axis{};
  axis.step = static_cast<int>((static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(drawn));
  // The middle of the first drawn pixel in source pixels, rounded as the renderer rounds it.
  int middle = static_cast<int>((int64_t{axis.step} * 0x8000 + 0x8000) >> 16);
  axis.start = middle - 0x8000;
  int64_t fp = axis.start;
  for (int i = 0; i < drawn; ++i, fp += axis.step) {
    if (fp < 0) {
      ++axis.leftPad;
    } else if (static_cast<int>(static_cast<uint64_t>(fp) >> 16) > source - 2) {
      ++axis.rightPad;
    }
  }
  return axis;
}

Stretch MakeStretch(const PictureView& src, int w, int h, bool smooth) {
  Stretch s{src, w, h, smooth, {}, {}};
  if (smooth) {
    s.x = MakeStretchAxis(src.w, w);
    s.y = MakeStretchAxis(src.h, h);
  }
  return s;
}

void StretchRow(const Stretch& s, int y, int x0, int x1, uint32_t* out) {
  if (s.smooth) {
    SmoothRow(s, y, x0, x1, out);
  } else {
    NearestRow(s, y, x0, x1, out);
  }
}
