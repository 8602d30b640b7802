// The CPU drawing path against a plain reference on small pictures: the blend
// arithmetic (copy, alpha and additive with their amounts, brightness), clipping
// at every screen edge, pictures larger than the screen, and draws that must
// land nowhere (zero and negative scale, NaN and huge positions).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/cpu/blend.h"
#include "platform/cpu/canvas.h"
#include "platform/cpu/draw_list.h"
#include "platform/platform.h"
#include "tests/test_support.h"

namespace {

// Short names for the frame's width and height; the cases below place draws at 640 and 480 as just
// off screen.
constexpr int kW = kFrameWidth;
constexpr int kH = kFrameHeight;

// Packs alpha into the top byte; Channel(p, k) reads byte k, so 0 is blue, 1 green, 2 red and 3
// alpha.
uint32_t Argb(int a, int r, int g, int b) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
int Channel(uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 255); }

// A picture with every alpha from clear to opaque and varied colour.
std::vector<uint32_t> TestPicture(int w, int h, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (uint32_t& p : pixels) {
    // Each ternary draws a fresh number: a quarter of pixels are clear, 3/16 opaque and the rest a
    // random alpha, so both shortcuts and the general blend are used.
    int a = static_cast<int>(random() % 4 == 0 ? 0 : random() % 4 == 0 ? 255 : random() % 256);
    p = Argb(a, static_cast<int>(random() % 256), static_cast<int>(random() % 256),
             static_cast<int>(random() % 256));
  }
  return pixels;
}

// The renderer's arithmetic written out per pixel with true division. An
// unmodulated blend drawn at its size goes through the renderer's quicker
// blitters, which round their own ways: shift for pixels in the frame's byte
// order (images), toward for the other order (text, made pictures).
enum class Quick { kShift, kToward };

uint32_t ReferencePixel(uint32_t dst, uint32_t src, int blendMode, int amount, bool trans,
                        const int bright[3], Quick quick = Quick::kShift) {
  // Modulation in the channel order blue, green, red, alpha, so bright, given red first, is read
  // backwards; for kBlendNone the amount is ignored and alpha stays 255.
  int mod[4] = {bright[2], bright[1], bright[0], blendMode == kBlendNone ? 255 : amount};
  // Copy is kBlendNone without transparency; blend is alpha mode or kBlendNone with transparency;
  // anything else here takes the additive path.
  bool copy = blendMode == kBlendNone && !trans;
  bool blend = blendMode == kBlendAlpha || (blendMode == kBlendNone && trans);
  bool unmodulated = mod[0] == 255 && mod[1] == 255 && mod[2] == 255 && mod[3] == 255;
  int a = Channel(src, 3);
  // Only without modulation: a clear source leaves dst as it is, and an opaque one replaces the
  // colour while dst keeps its own alpha.
  if (blend && unmodulated && a == 0) return dst;
  if (blend && unmodulated && a == 255) return (src & 0xffffff) | (dst & 0xff000000u);
  int c[4];
  // Each channel scaled by truncating division, e.g. 200 * 128 / 255 = 100.
  for (int k = 0; k < 4; ++k) c[k] = Channel(src, k) * mod[k] / 255;
  // A copy writes the modulated alpha along with the colour.
  if (copy) return Argb(c[3], c[2], c[1], c[0]);
  int out[3];
  for (int k = 0; k < 3; ++k) {
    int s = Channel(src, k);
    int d = Channel(dst, k);
    if (blend && unmodulated) {
      // With s = 200, d = 100, a = 128 the shift form gives 200*128/256 + 100*127/256 = 100 + 49 =
      // 149 and the toward form (100*128 + 200*128)/256 = 150.
      out[k] = quick == Quick::kShift ? s * a / 256 + d * (255 - a) / 256
                                      : (d * (256 - a) + s * a) / 256;
      continue;
    }
    // The source is premultiplied by its modulated alpha unless that is 255; additive clamps the
    // sum at 255, alpha weights dst by 255 minus that alpha.
    int premultiplied = c[3] < 255 ? c[k] * c[3] / 255 : c[k];
    out[k] = blendMode == kBlendAdd ? std::min(255, premultiplied + d)
                                    : premultiplied + (255 - c[3]) * d / 255;
  }
  // The destination keeps its alpha; only colour is blended.
  return Argb(Channel(dst, 3), out[2], out[1], out[0]);
}

// A background that is not flat, so that every blend shows.
std::vector<uint32_t> Backdrop() {
  // Coordinates mod 256 and their product make neighbouring pixels differ, so a misplaced or
  // skipped pixel shows.
  std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) frame[y * kW + x] = Argb(255, x % 256, y % 256, (x * y) % 256);
  }
  return frame;
}

struct Canvas {
  // Two threads; the backdrop is registered once as an image and drawn first in every Paint, so
  // each paint starts from the same picture.
  CpuCanvas canvas{2};
  int32_t backdrop = 0;
  std::vector<uint32_t> frame = std::vector<uint32_t>(static_cast<size_t>(kW) * kH);

  Canvas() {
    std::vector<uint32_t> back = Backdrop();
    backdrop = canvas.AddImage(kW, kH, back.data());
  }
  // Paints the backdrop, then what draw records.
  template <typename Draw>
  const std::vector<uint32_t>& Paint(Draw draw) {
    DrawRecorder recorder;
    recorder.Image(0, 0, backdrop, false);
    draw(recorder);
    // The same frame member is painted and returned each time, so a later Paint on this object
    // overwrites what an earlier one returned.
    canvas.Paint(recorder.calls(), frame.data());
    return frame;
  }
};

// Frames compared in colour only (the frame's alpha is never shown).
::testing::AssertionResult SamePicture(const std::vector<uint32_t>& got,
                                       const std::vector<uint32_t>& want) {
  // Reports the first pixel whose colour differs, by coordinates and in hex, ignoring alpha.
  for (size_t i = 0; i < got.size(); ++i) {
    if ((got[i] & 0xffffff) != (want[i] & 0xffffff)) {
      return ::testing::AssertionFailure()
             << "pixel (" << i % kW << ", " << i / kW << ") is " << std::hex << got[i]
             << ", the reference " << want[i];
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(CpuBlend, DivisionBy255IsExactForEveryProductOfTwoBytes) {
  for (uint32_t a = 0; a < 256; ++a) {
    // All 65536 products of two bytes, up to 255 * 255 = 65025, must divide by 255 exactly as
    // integer division does.
    for (uint32_t b = 0; b < 256; ++b) ASSERT_EQ(Div255(a * b), a * b / 255) << a << " * " << b;
  }
}

// Every vector level this processor runs, each held to the plain arithmetic.
std::vector<VectorLevel> LevelsHere() {
  // The plain level always runs; SSE2 is added when the best level is not plain, AVX2 only when
  // the best is AVX2.
  std::vector<VectorLevel> levels = {VectorLevel::kPlain};
  if (BestVectorLevel() != VectorLevel::kPlain) levels.push_back(VectorLevel::kSse2);
  if (BestVectorLevel() == VectorLevel::kAvx2) levels.push_back(VectorLevel::kAvx2);
  return levels;
}

// A source with runs of clear and of opaque pixels, for the vector code's
// shortcuts over whole groups, then varied pixels.
std::vector<uint32_t> RunsPicture() {
  std::vector<uint32_t> pixels = TestPicture(37, 1, 5);
  // Pixels 0 to 15 are clear and 16 to 31 opaque, whole runs of four and of eight for each
  // shortcut, followed by five varied pixels.
  for (int i = 0; i < 32; ++i) {
    pixels[static_cast<size_t>(i)] = Argb(i < 16 ? 0 : 255, 9 * i, 250 - 7 * i, 3 * i);
  }
  return pixels;
}

TEST(CpuBlend, SpansOfEveryLengthMatchThePlainArithmetic) {
  // Lengths around the four- and eight-pixel steps, so that the vector bodies
  // and the tails all count, at every vector level this processor runs.
  const std::vector<uint32_t> base = TestPicture(37, 1, 4);
  for (const std::vector<uint32_t>& src : {TestPicture(37, 1, 3), RunsPicture()}) {
    for (VectorLevel level : LevelsHere()) {
      for (const bool dim : {true, false}) {
        // Dimming red to 200 and blue to 90 moves every blend off the unmodulated shortcuts; full
        // brightness keeps them.
        const int bright[3] = {dim ? 200 : 255, 255, dim ? 90 : 255};
        for (int mode : {kBlendNone, kBlendAlpha, kBlendAdd}) {
          for (int amount : {0, 1, 128, 255}) {
            for (Quick quick : {Quick::kShift, Quick::kToward}) {
              for (int n : {0, 1, 3, 4, 5, 7, 8, 9, 12, 16, 17, 37}) {
                std::vector<uint32_t> dst = base;
                // The source is blended with transparency; the bool given to AtOwnSize picks the
                // shift rounding when the reference uses Quick::kShift.
                SpanBlend blend = MakeSpanBlend(mode, amount, true, bright[0], bright[1], bright[2]);
                BlendSpanAt(level, dst.data(), src.data(), n,
                            AtOwnSize(blend, quick == Quick::kShift));
                // Pixels at n and beyond must keep the base value, so no vector body or tail
                // writes past the span.
                for (int i = 0; i < 37; ++i) {
                  uint32_t want = i < n ? ReferencePixel(base[i], src[i], mode, amount, true,
                                                         bright, quick)
                                        : base[i];
                  ASSERT_EQ(dst[i] & 0xffffff, want & 0xffffff)
                      << "level " << static_cast<int>(level) << " mode " << mode << " amount "
                      << amount << " dimmed " << dim << " quick " << static_cast<int>(quick)
                      << " length " << n << " pixel " << i;
                }
              }
            }
          }
        }
      }
    }
  }
}

TEST(CpuBlend, FilledSpansMatchThePlainArithmeticAtEveryLevel) {
  // An opaque colour filled without transparency, always dimmed, at lengths that end inside and at
  // the end of vector groups.
  const std::vector<uint32_t> base = TestPicture(37, 1, 6);
  const int bright[3] = {200, 255, 90};
  for (VectorLevel level : LevelsHere()) {
    for (int mode : {kBlendNone, kBlendAlpha, kBlendAdd}) {
      for (int amount : {1, 128, 255}) {
        for (int n : {3, 8, 13, 37}) {
          std::vector<uint32_t> dst = base;
          const uint32_t colour = Argb(255, 200, 40, 120);
          FillSpanAt(level, dst.data(), n, colour,
                     MakeSpanBlend(mode, amount, false, bright[0], bright[1], bright[2]));
          for (int i = 0; i < 37; ++i) {
            uint32_t want = i < n ? ReferencePixel(base[i], colour, mode, amount, false, bright)
                                  : base[i];
            ASSERT_EQ(dst[i] & 0xffffff, want & 0xffffff)
                << "level " << static_cast<int>(level) << " mode " << mode << " amount "
                << amount << " length " << n << " pixel " << i;
          }
        }
      }
    }
  }
}

// One image draw: position, blend mode with amount, transparency flag and brightness as red,
// green, blue.
struct ImageCase {
  const char* name;
  float x, y;
  int blendMode, amount;
  bool trans;
  int bright[3];
};

// One draw of a 23 x 17 picture at each place and in each state.
const ImageCase kImageCases[] = {
    {"inside, copied", 100, 50, kBlendNone, 255, false, {255, 255, 255}},
    {"inside, transparency honoured", 100.7f, 50.2f, kBlendNone, 255, true, {255, 255, 255}},
    {"alpha amount", 300, 200, kBlendAlpha, 100, true, {255, 255, 255}},
    {"alpha with brightness", 300, 200, kBlendAlpha, 200, true, {128, 64, 255}},
    {"additive amount", 10, 400, kBlendAdd, 160, true, {255, 255, 255}},
    {"additive dimmed", 10, 400, kBlendAdd, 255, true, {40, 200, 90}},
    {"copy dimmed", 500, 300, kBlendNone, 0, false, {10, 128, 250}},
    {"cut by the left edge", -9, 100, kBlendAlpha, 255, true, {255, 255, 255}},
    {"cut by the right edge", 630, 100, kBlendAdd, 255, true, {255, 255, 255}},
    {"cut by the top edge", 200, -5, kBlendAlpha, 90, true, {255, 255, 255}},
    {"cut by the bottom edge", 200, 470, kBlendNone, 255, false, {255, 255, 255}},
    {"in the top-left corner, cut twice", -20, -15, kBlendAlpha, 255, true, {255, 255, 255}},
    {"in the bottom-right corner, cut twice", 635, 476, kBlendAdd, 255, true, {255, 255, 255}},
    {"just off screen", 640, 480, kBlendNone, 255, false, {255, 255, 255}},
    {"negative fractions are cut towards zero", -0.5f, -0.9f, kBlendAlpha, 255, true, {255, 255, 255}},
};

class CpuImageCase : public ::testing::TestWithParam<ImageCase> {};

TEST_P(CpuImageCase, MatchesTheReference) {
  const ImageCase& c = GetParam();
  Canvas canvas;
  std::vector<uint32_t> picture = TestPicture(23, 17, 11);
  int32_t image = canvas.canvas.AddImage(23, 17, picture.data());
  const auto& got = canvas.Paint([&](DrawRecorder& r) {
    r.SetDrawBright(c.bright[0], c.bright[1], c.bright[2]);
    r.SetDrawBlendMode(c.blendMode, c.amount);
    r.Image(c.x, c.y, image, c.trans);
  });
  std::vector<uint32_t> want = Backdrop();
  // static_cast truncates toward zero, so 100.7 gives 100 and -0.5 gives 0, not -1: the case on
  // negative fractions depends on this.
  int x0 = static_cast<int>(c.x);
  int y0 = static_cast<int>(c.y);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 23; ++x) {
      // The reference clips pixel by pixel, skipping any that fall outside the frame.
      if (x0 + x < 0 || x0 + x >= kW || y0 + y < 0 || y0 + y >= kH) continue;
      uint32_t& d = want[(y0 + y) * kW + x0 + x];
      d = ReferencePixel(d, picture[y * 23 + x], c.blendMode, c.amount, c.trans, c.bright);
    }
  }
  EXPECT_TRUE(SamePicture(got, want)) << c.name;
}

// gtest parameter names may hold only letters, digits and underscores, so every other character of
// the case name becomes an underscore.
std::string ImageCaseName(const ::testing::TestParamInfo<ImageCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != 0; ++p) {
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Draws, CpuImageCase, ::testing::ValuesIn(kImageCases), ImageCaseName);

TEST(CpuCanvas, APictureLargerThanTheScreenIsCutToIt) {
  Canvas canvas;
  // 700 x 530 placed at (-31, -22) covers the whole frame, so frame pixel (x, y) comes from
  // picture pixel (x + 31, y + 22).
  std::vector<uint32_t> picture = TestPicture(700, 530, 5);
  int32_t image = canvas.canvas.AddImage(700, 530, picture.data());
  const int full[3] = {255, 255, 255};
  const auto& got = canvas.Paint([&](DrawRecorder& r) {
    r.SetDrawBlendMode(kBlendAlpha, 180);
    r.Image(-31, -22, image, true);
  });
  std::vector<uint32_t> want = Backdrop();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint32_t& d = want[y * kW + x];
      d = ReferencePixel(d, picture[(y + 22) * 700 + x + 31], kBlendAlpha, 180, true, full);
    }
  }
  EXPECT_TRUE(SamePicture(got, want));
}

TEST(CpuCanvas, BoxesBlendLikeImagesOfOneColour) {
  // Boxes are checked as opaque single-colour sources drawn without transparency, clipped to the
  // frame with exclusive right and bottom ends.
  Canvas canvas;
  const int bright[3] = {255, 128, 255};
  const auto& got = canvas.Paint([&](DrawRecorder& r) {
    r.SetDrawBright(bright[0], bright[1], bright[2]);
    r.SetDrawBlendMode(kBlendAlpha, 80);
    r.Box(-10, 470, 50, 500, MakeColor(200, 100, 50), true);   // cut by two edges
    r.SetDrawBlendMode(kBlendAdd, 255);
    r.Box(600, -5, 700, 3, MakeColor(10, 20, 30), true);
  });
  std::vector<uint32_t> want = Backdrop();
  auto box = [&](int x1, int y1, int x2, int y2, uint32_t color, int mode, int amount) {
    // Clips the box to the frame: (-10, 470, 50, 500) covers x 0 to 49 and y 470 up to the frame's
    // bottom edge.
    for (int y = std::max(y1, 0); y < std::min(y2, kH); ++y) {
      for (int x = std::max(x1, 0); x < std::min(x2, kW); ++x) {
        uint32_t& d = want[y * kW + x];
        d = ReferencePixel(d, 0xff000000u | color, mode, amount, false, bright);
      }
    }
  };
  box(-10, 470, 50, 500, MakeColor(200, 100, 50), kBlendAlpha, 80);
  box(600, -5, 700, 3, MakeColor(10, 20, 30), kBlendAdd, 255);
  EXPECT_TRUE(SamePicture(got, want));
}

TEST(CpuCanvas, AnUnturnedRotatedDrawIsTheImageAtItsCentre) {
  // Two canvases because each Paint returns its canvas's one frame, which a second paint on the
  // same canvas would overwrite.
  Canvas plain, rotated;
  std::vector<uint32_t> picture = TestPicture(21, 21, 8);
  int32_t a = plain.canvas.AddImage(21, 21, picture.data());
  int32_t b = rotated.canvas.AddImage(21, 21, picture.data());
  // Scale 1 and angle 0 around (120, 80.25) must equal the image placed at its centre minus half
  // its 21 pixels, 10.5.
  const auto& want = plain.Paint([&](DrawRecorder& r) { r.Image(120 - 10.5f, 80.25f - 10.5f, a, true); });
  const auto& got = rotated.Paint([&](DrawRecorder& r) { r.Rotated(120, 80.25f, 1.0, 0.0, b, true, false); });
  EXPECT_TRUE(SamePicture(got, want));
}

// Draws that must land nowhere, each alone over the backdrop.
TEST(CpuCanvas, DrawsWithNoSizeOrNoPlaceLeaveTheFrameAlone) {
  // NaN and infinity are passed in as arguments because the case lambdas must not capture in order
  // to convert to function pointers.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    void (*draw)(DrawRecorder&, int32_t, float, float);
  };
  const Case cases[] = {
      {"zero scale", [](DrawRecorder& r, int32_t h, float, float) { r.Rotated(100, 100, 0.0, 1.0, h, true, false); }},
      {"negative scale", [](DrawRecorder& r, int32_t h, float, float) { r.Rotated(100, 100, -2.0, 0.5, h, true, false); }},
      {"NaN position", [](DrawRecorder& r, int32_t h, float n, float) { r.Image(n, 10, h, true); }},
      {"NaN turned position", [](DrawRecorder& r, int32_t h, float n, float) { r.Rotated(10, n, 1.0, 0.3, h, true, false); }},
      {"NaN angle", [](DrawRecorder& r, int32_t h, float n, float) { r.Rotated(10, 10, 1.0, n, h, true, false); }},
      {"NaN scale", [](DrawRecorder& r, int32_t h, float n, float) { r.Rotated(10, 10, n, 0.0, h, true, false); }},
      {"infinite position", [](DrawRecorder& r, int32_t h, float, float i) { r.Image(-i, 0, h, true); }},
      {"huge position", [](DrawRecorder& r, int32_t h, float, float) { r.Image(3.0e9f, -3.0e9f, h, true); }},
      {"huge turned position", [](DrawRecorder& r, int32_t h, float, float) { r.Rotated(2.5e9f, 1, 1.0, 0.7, h, true, false); }},
      {"huge scale", [](DrawRecorder& r, int32_t h, float, float) { r.Rotated(100, 100, 1.0e12, 0.7, h, true, false); }},
      {"NaN quad corner", [](DrawRecorder& r, int32_t h, float n, float) {
         const float q[8] = {0, 0, n, 0, 50, 50, 0, 50};
         r.Quad(q, h, true);
       }},
      {"unknown image", [](DrawRecorder& r, int32_t, float, float) { r.Image(10, 10, 999, true); }},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    std::vector<uint32_t> picture = TestPicture(21, 21, 9);
    int32_t image = canvas.canvas.AddImage(21, 21, picture.data());
    // Each draw is painted on a fresh canvas, so one case's output cannot hide another's.
    const auto& got = canvas.Paint([&](DrawRecorder& r) { c.draw(r, image, nan, inf); });
    EXPECT_TRUE(SamePicture(got, Backdrop())) << c.name;
  }
}

TEST(CpuCanvas, ACaptureHoldsTheFrameAsItWasAtThatPoint) {
  Canvas canvas;
  // CaptureImage(0) gives a capture image; passing that handle back returns the same one.
  int32_t capture = canvas.canvas.CaptureImage(0);
  EXPECT_EQ(canvas.canvas.CaptureImage(capture), capture);   // one image serves every capture
  canvas.Paint([&](DrawRecorder& r) {
    r.Capture(capture);
    // Filling the frame red after the capture must not reach the captured picture.
    r.Box(0, 0, kW, kH, MakeColor(255, 0, 0), true);   // after the capture: not in it
  });
  CpuCanvas& c = canvas.canvas;
  std::vector<uint32_t> shown(static_cast<size_t>(kW) * kH);
  DrawRecorder again;
  // The capture, copied at full size without transparency, covers the whole frame, so it must show
  // the backdrop as it was when captured.
  again.Image(0, 0, capture, false);
  c.Paint(again.calls(), shown.data());
  EXPECT_TRUE(SamePicture(shown, Backdrop()));
}

// A w x h PNG of one opaque colour, written as SDL_image writes it.
std::string WritePng(const ScratchDir& dir, const char* name, int w, int h, uint32_t argb) {
  // ARGB8888 makes the surface's pixel value the argb number itself, so SDL_FillRect takes it
  // unchanged.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, argb);
  std::string path = dir.path() + "/" + name;
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  return path;
}

TEST(CpuCanvas, AnImageFileIsSizedWhenLoadedAndDecodedWhenFirstDrawn) {
  ScratchDir dir;
  const uint32_t red = Argb(255, 200, 10, 20);
  std::string whole = WritePng(dir, "whole.img", kW, kH, red);
  // Whole chunks around pixel data that does not inflate: sized, never decoded.
  std::string bytes = WritePng(dir, "spoilt.img", 32, 16, red);
  std::ifstream in(bytes, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), {});
  // If "IDAT" is absent, find gives npos and adding 4 wraps around in size_t, which is why the
  // check compares with npos + 4.
  size_t data = png.find("IDAT") + 4;
  ASSERT_NE(data, std::string::npos + 4);
  // Eight bytes right after the chunk name are overwritten with 0x55, spoiling the compressed
  // pixel data while the chunks stay whole.
  for (size_t i = data; i < data + 8; ++i) png[i] = '\x55';
  std::string spoilt = dir.Write("spoilt.img", png);
  Canvas canvas;
  CpuCanvas& c = canvas.canvas;
  // LoadImage gives a handle, or -1 for a file that is no picture or does not exist, as the next
  // two lines check.
  int32_t good = c.LoadImage(whole.c_str());
  int32_t bad = c.LoadImage(spoilt.c_str());
  EXPECT_EQ(c.LoadImage(dir.Write("text.img", "not a picture").c_str()), -1);
  EXPECT_EQ(c.LoadImage((dir.path() + "/missing.img").c_str()), -1);
  int w = 0, h = 0;
  ASSERT_TRUE(c.ImageSize(bad, &w, &h));
  // Width and height folded into one number: 32 x 16 gives 32016.
  EXPECT_EQ(w * 1000 + h, 32 * 1000 + 16);
  // The spoilt image draws nothing, the whole one draws itself.
  EXPECT_TRUE(SamePicture(canvas.Paint([&](DrawRecorder& r) { r.Image(0, 0, bad, false); }),
                          Backdrop()));
  std::vector<uint32_t> plain(static_cast<size_t>(kW) * kH, red);
  EXPECT_TRUE(SamePicture(canvas.Paint([&](DrawRecorder& r) { r.Image(0, 0, good, false); }),
                          plain));
  // A capture never writes over a loaded image of the screen's size.
  int32_t capture = c.CaptureImage(good);
  EXPECT_NE(capture, good);
  canvas.Paint([&](DrawRecorder& r) { r.Capture(good); });
  EXPECT_TRUE(SamePicture(canvas.Paint([&](DrawRecorder& r) { r.Image(0, 0, good, false); }),
                          plain));
}

TEST(CpuCanvas, ThePictureDoesNotDependOnTheNumberOfThreads) {
  // The same 3000 draws, from the same seed 17, painted with one and with three threads must give
  // identical frames.
  std::vector<uint32_t> bullet = TestPicture(21, 21, 1);
  std::vector<uint32_t> glow = TestPicture(128, 128, 2);
  std::vector<uint32_t> frames[2];
  int threads[2] = {1, 3};
  for (int k = 0; k < 2; ++k) {
    CpuCanvas canvas(threads[k]);
    int32_t b = canvas.AddImage(21, 21, bullet.data());
    int32_t g = canvas.AddImage(128, 128, glow.data());
    DrawRecorder r;
    std::mt19937 random(17);
    for (int i = 0; i < 3000; ++i) {
      // Draw mode 1 on every third draw; alpha and additive alternate, with amounts cycling from
      // 50 to 249.
      r.SetDrawMode(i % 3 == 0 ? 1 : 0);
      r.SetDrawBlendMode(i % 2 == 0 ? kBlendAlpha : kBlendAdd, 50 + i % 200);
      float x = static_cast<float>(random() % 700) - 30;
      float y = static_cast<float>(random() % 540) - 30;
      double angle = static_cast<double>(random() % 6283) / 1000.0;
      // Every 50th draw is scaled 1.7, every 100th uses the large 128 x 128 picture, and every 7th
      // passes true as the last argument.
      r.Rotated(x, y, i % 50 == 0 ? 1.7 : 1.0, angle, i % 100 == 0 ? g : b, true, i % 7 == 0);
    }
    frames[k].resize(static_cast<size_t>(kW) * kH);
    canvas.Paint(r.calls(), frames[k].data());
    // The second paint of the same list runs from the caches the first one built, and its frame is
    // the one compared.
    canvas.Paint(r.calls(), frames[k].data());   // again, from the caches
  }
  EXPECT_TRUE(SamePicture(frames[0], frames[1]));
}

}  // namespace
