// Spans run eight pixels at a time with AVX2 where the processor has it, then
// four at a time with SSE2 (every x86-64 processor has it), widening each byte
// to 16 bits so that a product of two bytes fits; other processors take the
// plain loop, which is also the tail of every span.
#include "platform/cpu/blend.h"

#include <algorithm>
#include <cstring>

#include "platform/cpu/blend_avx2.h"
#include "platform/platform.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMORA_SSE2 1
#endif

namespace {

// Byte at shift: 0 is blue, 8 is green, 16 is red and 24 is alpha.
uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 255; }

// The blends where an unmodulated source pixel is mixed by its own alpha alone.
uint32_t MixPixel(uint32_t d, uint32_t s, SpanMode mode) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  // Alpha 0 leaves d unchanged, and alpha 255 takes the source colour. Every result keeps d's
  // alpha byte.
  if (a == 255) return (s & 0xffffffu) | (d & 0xff000000u);
  uint32_t out = d & 0xff000000u;
  for (int k = 0; k < 24; k += 8) {
    uint32_t sc = Channel(s, k), dc = Channel(d, k);
    // kShift rounds each term down separately, so full weights fall short. With sc and dc at 255
    // and a at 128, kShift gives 127 + 126 = 253. kToward gives (32640 + 32640) >> 8 = 255.
    uint32_t v = mode == SpanMode::kShift ? (sc * a >> 8) + (dc * (255 - a) >> 8)
                                          : (dc * (256 - a) + sc * a) >> 8;
    out |= v << k;
  }
  return out;
}

}  // namespace

uint32_t CombinePixel(uint32_t d, uint32_t s, const SpanBlend& blend) {
  if (blend.mode == SpanMode::kShift || blend.mode == SpanMode::kToward) {
    return MixPixel(d, s, blend.mode);
  }
  uint32_t c[4];
  // Each channel, alpha included, is scaled by its mod entry through Div255.
  for (int k = 0; k < 4; ++k) c[k] = Div255(Channel(s, 8 * k) * blend.mod[k]);
  // Copy writes the modulated pixel, alpha included, and ignores d.
  if (blend.mode == SpanMode::kCopy) return c[0] | (c[1] << 8) | (c[2] << 16) | (c[3] << 24);
  uint32_t a = c[3];
  if (a == 0) return d;
  uint32_t out = d & 0xff000000u;
  for (int k = 0; k < 3; ++k) {
    // Premultiplies by the modulated alpha, skipped when opaque.
    uint32_t src = a < 255 ? Div255(c[k] * a) : c[k];
    uint32_t dst = Channel(d, 8 * k);
    uint32_t v = blend.mode == SpanMode::kBlend ? src + Div255(dst * (255 - a))
                                                : std::min(255u, src + dst);
    out |= v << (8 * k);
  }
  return out;
}

#ifdef VELMORA_SSE2
namespace {

const __m128i kAlphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));

__m128i Div255x8(__m128i x) {
  // Rounds x / 255 per 16-bit lane. For x = 65025: 65025 + 1 + 254 = 65280, and >> 8 gives 255.
  // For x = 0 the result is 0.
  __m128i t = _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8));
  return _mm_srli_epi16(t, 8);
}

// Copies each pixel's alpha lane, lane 3, into all four of its lanes.
__m128i BroadcastAlpha(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// Keeps the colour of out and the alpha byte of d.
__m128i KeepAlpha(__m128i out, __m128i d) {
  return _mm_or_si128(_mm_andnot_si128(kAlphaBytes, out), _mm_and_si128(kAlphaBytes, d));
}

// Two widened pixels: modulated, then weighted by their alpha.
__m128i Premultiply(__m128i s, __m128i mod, bool modulated, __m128i* alpha) {
  // A product of two bytes is at most 65025, which fits an unsigned 16-bit lane.
  if (modulated) s = Div255x8(_mm_mullo_epi16(s, mod));
  *alpha = BroadcastAlpha(s);
  return Div255x8(_mm_mullo_epi16(s, *alpha));
}

// Four pixels of s blended or added onto four of d.
__m128i Combine4(__m128i d, __m128i s, SpanMode mode, __m128i mod, bool modulated) {
  const __m128i zero = _mm_setzero_si128();
  __m128i aLo, aHi;
  __m128i sLo = Premultiply(_mm_unpacklo_epi8(s, zero), mod, modulated, &aLo);
  __m128i sHi = Premultiply(_mm_unpackhi_epi8(s, zero), mod, modulated, &aHi);
  __m128i out;
  if (mode == SpanMode::kAdd) {
    // Saturating byte add, matching the min(255, ...) in CombinePixel.
    out = _mm_adds_epu8(d, _mm_packus_epi16(sLo, sHi));
  } else {
    const __m128i full = _mm_set1_epi16(255);
    __m128i dLo = _mm_unpacklo_epi8(d, zero);
    __m128i dHi = _mm_unpackhi_epi8(d, zero);
    // Premultiplied source plus the destination times (255 - a) / 255, the same as CombinePixel's
    // blend.
    dLo = _mm_add_epi16(sLo, Div255x8(_mm_mullo_epi16(dLo, _mm_sub_epi16(full, aLo))));
    dHi = _mm_add_epi16(sHi, Div255x8(_mm_mullo_epi16(dHi, _mm_sub_epi16(full, aHi))));
    out = _mm_packus_epi16(dLo, dHi);
  }
  // Premultiplying also squared the alpha lanes; KeepAlpha discards them in favour of d's alpha.
  return KeepAlpha(out, d);
}

// Two widened pixels mixed by their own alpha, shift or toward.
__m128i Mix2(__m128i d, __m128i s, SpanMode mode) {
  __m128i a = BroadcastAlpha(s);
  if (mode == SpanMode::kShift) {
    __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The same per-term rounding as MixPixel's kShift.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
  }
  __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), a);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, keep), _mm_mullo_epi16(s, a)), 8);
}

// Four pixels mixed; clear ones keep d, opaque ones take s.
__m128i Mix4(__m128i d, __m128i s, __m128i alphas, SpanMode mode) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = Mix2(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), mode);
  __m128i hi = Mix2(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), mode);
  __m128i mixed = _mm_packus_epi16(lo, hi);
  __m128i opaque = _mm_cmpeq_epi32(alphas, kAlphaBytes);
  __m128i clear = _mm_cmpeq_epi32(alphas, zero);
  mixed = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
  // Gives the exact results of MixPixel's early returns, which Mix2 alone would miss. Without
  // this, an opaque white source over white in shift mode gives 253.
  mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
  return KeepAlpha(mixed, d);
}

// Copy with modulation: four pixels scaled channel by channel.
__m128i Modulate4(__m128i s, __m128i mod) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod));
  __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod));
  return _mm_packus_epi16(lo, hi);
}

__m128i ModVector(const SpanBlend& blend) {
  // Lanes in blue, green, red, alpha order, the order the bytes of an ARGB pixel unpack on x86,
  // repeated for two pixels.
  return _mm_setr_epi16(static_cast<short>(blend.mod[0]), static_cast<short>(blend.mod[1]),
                        static_cast<short>(blend.mod[2]), static_cast<short>(blend.mod[3]),
                        static_cast<short>(blend.mod[0]), static_cast<short>(blend.mod[1]),
                        static_cast<short>(blend.mod[2]), static_cast<short>(blend.mod[3]));
}

// Four pixels at a time; returns how many were done.
int BlendSpan4(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend) {
  const __m128i mod = ModVector(blend);
  const bool modulated = blend.Modulated();
  const bool mixes = blend.mode == SpanMode::kShift || blend.mode == SpanMode::kToward;
  // An opaque source replaces the colour outright only when no modulation or addition applies.
  const bool opaqueCopies = mixes || (blend.mode == SpanMode::kBlend && !modulated);
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    if (blend.mode == SpanMode::kCopy) {
      _mm_storeu_si128(d, modulated ? Modulate4(s, mod) : s);
      continue;
    }
    __m128i alphas = _mm_and_si128(s, kAlphaBytes);
    // Four fully clear pixels leave d unchanged in every mode but copy.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff) continue;   // all clear
    if (opaqueCopies && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, kAlphaBytes)) == 0xffff) {
      // Stores the source colour under the destination's alpha bytes.
      _mm_storeu_si128(d, KeepAlpha(s, _mm_loadu_si128(d)));
      continue;
    }
    __m128i old = _mm_loadu_si128(d);
    _mm_storeu_si128(d, mixes ? Mix4(old, s, alphas, blend.mode)
                              : Combine4(old, s, blend.mode, mod, modulated));
  }
  // Always a multiple of 4; the caller finishes the rest.
  return i;
}

int FillSpan4(uint32_t* dst, int n, uint32_t argb, const SpanBlend& blend) {
  const __m128i mod = ModVector(blend);
  const bool modulated = blend.Modulated();
  const __m128i s = _mm_set1_epi32(static_cast<int>(argb));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, Combine4(_mm_loadu_si128(d), s, blend.mode, mod, modulated));
  }
  return i;
}

}  // namespace
#endif

SpanBlend MakeSpanBlend(int blendMode, int blendAmount, bool trans, int r, int g, int b) {
  SpanBlend blend;
  if (blendMode == kBlendAdd) {
    blend.mode = SpanMode::kAdd;
  } else if (blendMode == kBlendAlpha || trans) {
    blend.mode = SpanMode::kBlend;
  }
  // Stored blue, green, red, so mod[k] scales the byte at shift 8 * k.
  blend.mod[0] = static_cast<uint16_t>(std::clamp(b, 0, 255));
  blend.mod[1] = static_cast<uint16_t>(std::clamp(g, 0, 255));
  blend.mod[2] = static_cast<uint16_t>(std::clamp(r, 0, 255));
  // Without a blend mode, the alpha mod is 255, so source alpha passes through unscaled.
  blend.mod[3] = static_cast<uint16_t>(blendMode == kBlendNone ? 255 : std::clamp(blendAmount, 0, 255));
  return blend;
}

SpanBlend AtOwnSize(SpanBlend blend, bool sameOrder) {
  if (blend.mode == SpanMode::kBlend && !blend.Modulated()) {
    // Only unmodulated alpha blends switch to the mixing modes, and sameOrder picks between the
    // two.
    blend.mode = sameOrder ? SpanMode::kShift : SpanMode::kToward;
  }
  return blend;
}

VectorLevel BestVectorLevel() {
#if defined(VELMORA_SSE2) && (defined(__GNUC__) || defined(__clang__))
  // Computed once per process. AVX2 needs both the AVX2 build and processor support.
  static const VectorLevel best = Avx2Built() && __builtin_cpu_supports("avx2")
                                      ? VectorLevel::kAvx2
                                      : VectorLevel::kSse2;
  return best;
#elif defined(VELMORA_SSE2)
  return VectorLevel::kSse2;
#else
  return VectorLevel::kPlain;
#endif
}

void BlendSpanAt(VectorLevel level, uint32_t* dst, const uint32_t* src, int n,
                 const SpanBlend& blend) {
  int i = 0;
  // An unmodulated copy is a plain memcpy; n of 0 or less copies nothing.
  if (blend.mode == SpanMode::kCopy && !blend.Modulated()) {
    if (n > 0) std::memcpy(dst, src, static_cast<size_t>(n) * 4);
    return;
  }
  if (level == VectorLevel::kAvx2) i = BlendSpan8(dst, src, n, blend);
#ifdef VELMORA_SSE2
  // Each level returns how many pixels it did, and the next one continues from there. With n = 10
  // at SSE2, BlendSpan4 does 8 and the loop below does 2.
  if (level != VectorLevel::kPlain) i += BlendSpan4(dst + i, src + i, n - i, blend);
#endif
  for (; i < n; ++i) dst[i] = CombinePixel(dst[i], src[i], blend);
}

void FillSpanAt(VectorLevel level, uint32_t* dst, int n, uint32_t argb, const SpanBlend& blend) {
  int i = 0;
  if (blend.mode == SpanMode::kCopy) {
    // Copy ignores d, so one value computed against 0 fills the span. max guards against a
    // negative n.
    uint32_t v = CombinePixel(0, argb, blend);
    std::fill(dst, dst + std::max(n, 0), v);
    return;
  }
  if (level == VectorLevel::kAvx2) i = FillSpan8(dst, n, argb, blend);
#ifdef VELMORA_SSE2
  if (level != VectorLevel::kPlain) i += FillSpan4(dst + i, n - i, argb, blend);
#endif
  for (; i < n; ++i) dst[i] = CombinePixel(dst[i], argb, blend);
}

void BlendSpan(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend) {
  // The level is found once, not per span.
  BlendSpanAt(BestVectorLevel(), dst, src, n, blend);
}

void FillSpan(uint32_t* dst, int n, uint32_t argb, const SpanBlend& blend) {
  FillSpanAt(BestVectorLevel(), dst, n, argb, blend);
}
