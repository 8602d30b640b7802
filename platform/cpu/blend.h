// The pixel arithmetic of the CPU drawing path, one row span at a time. Pixels
// are 32-bit ARGB words (alpha in the top byte). The arithmetic is that of
// SDL's software renderer, which rounds differently in its different blitters:
//   copy:     dst = src, colour and alpha scaled by the modulation (x * m / 255)
//   blend:    the modulated source weighted by its alpha a, then
//             dst = src + dst * (255 - a) / 255             (every division truncated)
//   shift:    an unmodulated picture drawn at its size from pixels in the
//             frame's own byte order (the images):
//             dst = (src * a >> 8) + (dst * (255 - a) >> 8)
//   toward:   the same from pixels in the other byte order (text, and the
//             pictures the renderer cut, scaled or turned):
//             dst = (dst * (256 - a) + src * a) >> 8
//   additive: the modulated source weighted by its alpha, dst = min(255, src + dst)
// In every blend a clear source pixel leaves dst alone and, but for blend and
// additive, an opaque one replaces it. The frame's own alpha is never shown.
#pragma once

#include <cstdint>

enum class SpanMode : uint8_t { kCopy, kBlend, kShift, kToward, kAdd };

struct SpanBlend {
  SpanMode mode = SpanMode::kCopy;
  // Multipliers for blue, green, red and alpha, each 0 .. 255.
  uint16_t mod[4] = {255, 255, 255, 255};
  bool Modulated() const { return (mod[0] & mod[1] & mod[2] & mod[3]) != 255; }
  // True when no source pixel can change the frame (a blend at amount zero).
  bool Invisible() const {
    return (mode != SpanMode::kCopy && mod[3] == 0) ||
           (mode == SpanMode::kAdd && (mod[0] | mod[1] | mod[2]) == 0);
  }
};

// The blend for an image draw: mode from the blend (none honours trans only),
// brightness as the colour multiplier and the amount as the alpha multiplier.
// A blend without modulation is kBlend here; the caller chooses kShift or
// kToward where the renderer would.
SpanBlend MakeSpanBlend(int blendMode, int blendAmount, bool trans, int r, int g, int b);

// As the renderer blends an unmodulated picture drawn at its own size: kShift
// from pixels in the frame's byte order, kToward from pixels in the other.
SpanBlend AtOwnSize(SpanBlend blend, bool sameOrder);

// dst[i] = src[i] combined as blend says, for n pixels.
void BlendSpan(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend);

// dst[i] = the one colour argb combined as blend says (boxes).
void FillSpan(uint32_t* dst, int n, uint32_t argb, const SpanBlend& blend);

// The vector code the spans run: the widest this processor has (found once),
// every level giving the same bits. The At forms take a level, for tests.
enum class VectorLevel : uint8_t { kPlain, kSse2, kAvx2 };
VectorLevel BestVectorLevel();
void BlendSpanAt(VectorLevel level, uint32_t* dst, const uint32_t* src, int n,
                 const SpanBlend& blend);
void FillSpanAt(VectorLevel level, uint32_t* dst, int n, uint32_t argb, const SpanBlend& blend);

// One pixel the plain way, the reference the vector code keeps to.
uint32_t CombinePixel(uint32_t dst, uint32_t src, const SpanBlend& blend);

// x / 255 rounded down for any product of two bytes (0 .. 65025), without a division.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
