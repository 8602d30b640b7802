// The pixel arithmetic of the CPU drawing path, one row span at a time. Pixels
// are 32-bit ARGB words (alpha in the top byte). The arithmetic is SDL's
// software renderer's: colour and alpha are first scaled by the draw state's
// modulation (x * m / 255, truncated), colour is then weighted by alpha, and
//   blend:    dst = src + dst * (255 - alpha) / 255
//   additive: dst = min(255, src + dst)
//   copy:     dst = src (modulated, alpha untouched by the blend)
// so the picture matches the renderer the game was drawn with before.
#pragma once

#include <cstdint>

enum class SpanMode : uint8_t { kCopy, kBlend, kAdd };

struct SpanBlend {
  SpanMode mode = SpanMode::kCopy;
  // Multipliers for blue, green, red and alpha, each 0 .. 255.
  uint16_t mod[4] = {255, 255, 255, 255};
  bool Modulated() const { return (mod[0] & mod[1] & mod[2] & mod[3]) != 255; }
};

// The blend for an image draw: mode from the blend (none honours trans only),
// brightness as the colour multiplier and the amount as the alpha multiplier.
SpanBlend MakeSpanBlend(int blendMode, int blendAmount, bool trans, int r, int g, int b);

// dst[i] = src[i] combined as blend says, for n pixels.
void BlendSpan(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend);

// dst[i] = the one colour argb combined as blend says (boxes).
void FillSpan(uint32_t* dst, int n, uint32_t argb, const SpanBlend& blend);

// x / 255 rounded down for any product of two bytes (0 .. 65025), without a division.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
