// Each step widens eight pixels to 16 bits a channel in two registers, as the
// SSE2 code does four; AVX2's unpacks and packs work within each 128-bit half,
// so a pixel comes back where it was.
#include "platform/cpu/blend_avx2.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace {

// The alpha byte of each of the eight pixels. It is used to pull out the source alphas and, in
// KeepAlpha, to carry the destination's alpha through unchanged.
const __m256i kAlphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));

// Div255 on sixteen 16-bit lanes. For products up to 65025 the sum x + 1 + (x >> 8) stays within
// 65280, so no lane wraps. For example, x = 255 gives 256 >> 8 = 1, and x = 254 gives 0.
__m256i Div255x16(__m256i x) {
  __m256i t = _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8));
  return _mm256_srli_epi16(t, 8);
}

// A widened pixel fills four 16-bit lanes in blue, green, red, alpha order. Copying lane 3 over
// each group of four puts that pixel's alpha in all of its channels.
__m256i BroadcastAlpha(__m256i x) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                                _MM_SHUFFLE(3, 3, 3, 3));
}

__m256i KeepAlpha(__m256i out, __m256i d) {
  return _mm256_or_si256(_mm256_andnot_si256(kAlphaBytes, out), _mm256_and_si256(kAlphaBytes, d));
}

// Modulation comes first, so the alpha used for weighting is the modulated one. For example, a
// channel of 200 with multiplier 128 becomes 25600 / 255 = 100 before weighting. The alpha lane is
// weighted by itself too, but KeepAlpha later discards it.
__m256i Premultiply(__m256i s, __m256i mod, bool modulated, __m256i* alpha) {
  if (modulated) s = Div255x16(_mm256_mullo_epi16(s, mod));
  *alpha = BroadcastAlpha(s);
  return Div255x16(_mm256_mullo_epi16(s, *alpha));
}

// kAdd adds the weighted source with byte saturation, giving min(255, src + dst). Any other mode
// takes the blend formula in 16-bit lanes and packs back with unsigned saturation. Both keep the
// destination's alpha.
__m256i Combine8(__m256i d, __m256i s, SpanMode mode, __m256i mod, bool modulated) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i aLo, aHi;
  __m256i sLo = Premultiply(_mm256_unpacklo_epi8(s, zero), mod, modulated, &aLo);
  __m256i sHi = Premultiply(_mm256_unpackhi_epi8(s, zero), mod, modulated, &aHi);
  __m256i out;
  if (mode == SpanMode::kAdd) {
    out = _mm256_adds_epu8(d, _mm256_packus_epi16(sLo, sHi));
  } else {
    const __m256i full = _mm256_set1_epi16(255);
    __m256i dLo = _mm256_unpacklo_epi8(d, zero);
    __m256i dHi = _mm256_unpackhi_epi8(d, zero);
    dLo = _mm256_add_epi16(sLo, Div255x16(_mm256_mullo_epi16(dLo, _mm256_sub_epi16(full, aLo))));
    dHi = _mm256_add_epi16(sHi, Div255x16(_mm256_mullo_epi16(dHi, _mm256_sub_epi16(full, aHi))));
    out = _mm256_packus_epi16(dLo, dHi);
  }
  return KeepAlpha(out, d);
}

// Unmodulated weighting on widened lanes; the largest sum, 255 * 256, still fits in 16 bits
// unsigned. With a = 128, s = 200 and d = 100, kShift gives 100 + 49 = 149, while kToward gives
// 38400 >> 8 = 150.
__m256i Mix(__m256i d, __m256i s, SpanMode mode) {
  __m256i a = BroadcastAlpha(s);
  if (mode == SpanMode::kShift) {
    __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, a), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, keep), 8));
  }
  __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), a);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d, keep), _mm256_mullo_epi16(s, a)),
                           8);
}

// Neither formula is exact at the ends: kShift with a = 255 turns 255 into 65025 >> 8 = 254. So
// lanes whose alpha byte is full take s whole, and lanes whose alpha is zero keep d.
__m256i Mix8(__m256i d, __m256i s, __m256i alphas, SpanMode mode) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = Mix(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), mode);
  __m256i hi = Mix(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), mode);
  __m256i mixed = _mm256_packus_epi16(lo, hi);
  __m256i opaque = _mm256_cmpeq_epi32(alphas, kAlphaBytes);
  __m256i clear = _mm256_cmpeq_epi32(alphas, zero);
  mixed = _mm256_blendv_epi8(mixed, s, opaque);
  mixed = _mm256_blendv_epi8(mixed, d, clear);
  return KeepAlpha(mixed, d);
}

// Copy with modulation: each channel, alpha included, becomes x * m / 255, with no weighting by
// alpha.
__m256i Modulate8(__m256i s, __m256i mod) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod));
  __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod));
  return _mm256_packus_epi16(lo, hi);
}

// The blue, green, red and alpha multipliers appear twice, once per widened pixel in a 128-bit
// half. They are then copied to both halves, so each pixel lines up with its multipliers.
__m256i ModVector(const SpanBlend& blend) {
  const __m128i four = _mm_setr_epi16(
      static_cast<short>(blend.mod[0]), static_cast<short>(blend.mod[1]),
      static_cast<short>(blend.mod[2]), static_cast<short>(blend.mod[3]),
      static_cast<short>(blend.mod[0]), static_cast<short>(blend.mod[1]),
      static_cast<short>(blend.mod[2]), static_cast<short>(blend.mod[3]));
  return _mm256_broadcastsi128_si256(four);
}

// True only when every byte, and so each of the eight 32-bit lanes, matched.
bool AllOf(__m256i mask) { return _mm256_movemask_epi8(mask) == -1; }

// Lanes 0 .. count-1 of eight: the tail of a span, loaded and stored masked, so
// that a narrow sprite's last few pixels take one step instead of the SSE2 and
// plain loops.
__m256i TailMask(int count) {
  // For example, a count of 3 sets lanes 0, 1 and 2. Masked loads read zero in the other lanes,
  // and masked stores leave their memory untouched.
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight pixels of s onto eight of d as blend says (the loops' shortcuts give
// the same bits).
__m256i BlendGroup(__m256i d, __m256i s, const SpanBlend& blend, __m256i mod, bool modulated) {
  if (blend.mode == SpanMode::kCopy) return modulated ? Modulate8(s, mod) : s;
  __m256i alphas = _mm256_and_si256(s, kAlphaBytes);
  if (blend.mode == SpanMode::kShift || blend.mode == SpanMode::kToward) {
    return Mix8(d, s, alphas, blend.mode);
  }
  return Combine8(d, s, blend.mode, mod, modulated);
}

}  // namespace

bool Avx2Built() { return true; }

// An all-clear group of eight is skipped. An all-opaque group is stored as the source, with the
// frame's alpha, for kShift, kToward and unmodulated kBlend, where a weight of 255 leaves dst no
// share. kAdd adds rather than replaces, and modulation can lower the alpha, so those groups go to
// Combine8 unless all clear.
int BlendSpan8(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend) {
  const __m256i mod = ModVector(blend);
  const bool modulated = blend.Modulated();
  const bool mixes = blend.mode == SpanMode::kShift || blend.mode == SpanMode::kToward;
  const bool opaqueCopies = mixes || (blend.mode == SpanMode::kBlend && !modulated);
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    if (blend.mode == SpanMode::kCopy) {
      _mm256_storeu_si256(d, modulated ? Modulate8(s, mod) : s);
      continue;
    }
    __m256i alphas = _mm256_and_si256(s, kAlphaBytes);
    if (AllOf(_mm256_cmpeq_epi32(alphas, zero))) continue;   // all clear
    if (opaqueCopies && AllOf(_mm256_cmpeq_epi32(alphas, kAlphaBytes))) {
      _mm256_storeu_si256(d, KeepAlpha(s, _mm256_loadu_si256(d)));
      continue;
    }
    __m256i old = _mm256_loadu_si256(d);
    _mm256_storeu_si256(d, mixes ? Mix8(old, s, alphas, blend.mode)
                                 : Combine8(old, s, blend.mode, mod, modulated));
  }
  // After the loop fewer than eight pixels remain. They are done in one masked step through
  // BlendGroup, and n is returned. With n of zero or less nothing is touched and 0 comes back.
  if (i < n && n - i < 8) {
    const __m256i mask = TailMask(n - i);
    int* d = reinterpret_cast<int*>(dst + i);
    __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
    _mm256_maskstore_epi32(d, mask, BlendGroup(_mm256_maskload_epi32(d, mask), s, blend, mod,
                                               modulated));
    i = n;
  }
  return i;
}

// Every group, the tail included, goes through Combine8 with the one colour in all eight lanes.
// There are no clear or opaque shortcuts here.
int FillSpan8(uint32_t* dst, int n, uint32_t argb, const SpanBlend& blend) {
  const __m256i mod = ModVector(blend);
  const bool modulated = blend.Modulated();
  const __m256i s = _mm256_set1_epi32(static_cast<int>(argb));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(d, Combine8(_mm256_loadu_si256(d), s, blend.mode, mod, modulated));
  }
  if (i < n && n - i < 8) {
    const __m256i mask = TailMask(n - i);
    int* d = reinterpret_cast<int*>(dst + i);
    _mm256_maskstore_epi32(d, mask, Combine8(_mm256_maskload_epi32(d, mask), s, blend.mode, mod,
                                             modulated));
    i = n;
  }
  return i;
}

#else

// Without AVX2 in this build, the span functions do nothing and return 0, so the caller's other
// code covers the whole span.
bool Avx2Built() { return false; }
int BlendSpan8(uint32_t*, const uint32_t*, int, const SpanBlend&) { return 0; }
int FillSpan8(uint32_t*, int, uint32_t, const SpanBlend&) { return 0; }

#endif
