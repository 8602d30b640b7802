// The CPU drawing path against SDL's software renderer, both off screen: first
// single draws of every kind over a busy backdrop (each way SDL takes them:
// copies, stretches, turns, quarter turns, mirrors, quads, cut by the edges),
// then real frames of every scene, recorded from headless runs over the real
// data. With VELMORA_KEEP_SHOTS=DIR the pictures of the real frames and their
// difference (eight times brighter) are left there to look at.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "world/world.h"
#include "bench/recorded_scenes.h"
#include "platform/media/image_file.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/test_folders.h"
#include "tests/test_support.h"

namespace {

// Row-major RGB with three ints per pixel; w, h and rgb stay empty when a capture fails.
struct Picture {
  int w = 0, h = 0;
  std::vector<int> rgb;   // three values a pixel
};

// Saves the platform's screenshot to a file, decodes it and converts it to packed 24-bit RGB. On a
// failed save or decode it returns an empty Picture, which callers check before comparing.
Picture Shot(Platform& platform, const std::string& path) {
  Picture picture;
  if (!platform.SaveScreenshot(path.c_str())) return picture;
  SDL_Surface* loaded = DecodeImageFile(path.c_str());
  if (loaded == nullptr) return picture;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  picture.w = rgb->w;
  picture.h = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    // The row is addressed through pitch, and only w × 3 bytes are copied, so any row padding is
    // left out.
    const Uint8* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
    picture.rgb.insert(picture.rgb.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return picture;
}

// Writes each channel's absolute difference times 8, capped at 255: a difference of 3 shows as 24,
// and 32 or more as full white. It indexes got by want's layout, so callers check the sizes first.
void SaveDifference(const Picture& got, const Picture& want, const std::string& path) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, want.w, want.h, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < want.h; ++y) {
    Uint8* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    for (int i = 0; i < want.w * 3; ++i) {
      int at = y * want.w * 3 + i;
      row[i] = static_cast<Uint8>(std::min(255, 8 * std::abs(got.rgb[at] - want.rgb[at])));
    }
  }
  IMG_SavePNG(out, path.c_str());
  SDL_FreeSurface(out);
}

struct Comparison {
  double psnr;
  // Lets larger errors on sharp edges pass while smooth regions are held tight.
  int worstAwayFromEdges;   // the largest difference where the picture is smooth
  int worstAnywhere;
};

// An edge is where the reference itself changes sharply within a pixel: there a
// sub-pixel difference in where a turned image lands shows as a large one.
bool NearEdge(const Picture& p, int x, int y, int sharp) {
  // Compares each channel of the pixel with its 3 × 3 neighbours and returns true at the first
  // difference above sharp; neighbours outside the picture are skipped, so a corner is checked
  // against three.
  int at = (y * p.w + x) * 3;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h) continue;
      int other = (ny * p.w + nx) * 3;
      for (int k = 0; k < 3; ++k) {
        if (std::abs(p.rgb[at + k] - p.rgb[other + k]) > sharp) return true;
      }
    }
  }
  return false;
}

// Sums squared channel differences over every pixel and keeps the worst channel difference per
// pixel. NearEdge is only consulted when a pixel would raise worstAwayFromEdges, so the
// neighbourhood scan runs for few pixels.
Comparison Compare(const Picture& got, const Picture& want) {
  Comparison c{0, 0, 0};
  double squares = 0;
  for (int y = 0; y < want.h; ++y) {
    for (int x = 0; x < want.w; ++x) {
      int at = (y * want.w + x) * 3;
      int worst = 0;
      for (int k = 0; k < 3; ++k) {
        int d = std::abs(got.rgb[at + k] - want.rgb[at + k]);
        squares += d * d;
        worst = std::max(worst, d);
      }
      c.worstAnywhere = std::max(c.worstAnywhere, worst);
      if (worst > c.worstAwayFromEdges && !NearEdge(want, x, y, 48)) c.worstAwayFromEdges = worst;
    }
  }
  // Mean over all channel samples; PSNR = 10 log10(255² / mse), so an mse of about 20.6 gives 35
  // dB. Identical pictures get 99 instead of an infinite value.
  double mse = squares / (3.0 * want.w * want.h);
  c.psnr = mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
  return c;
}

// ---- Single draws ----

// Writes a w x h PNG: noise with every kind of alpha, or a soft disc with a
// colour ramp (what bilinear filtering and stretching show best).
std::string WritePicture(const ScratchDir& dir, const std::string& name, int w, int h,
                         unsigned seed, bool soft) {
  // Fixed seeds give the same pictures on every run and for both backends.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      if (soft) {
        // d is the distance from the centre in half-widths, so alpha falls from 255 at the centre
        // to 0 at d = 1. Red ramps along x, green along y, and blue is noise.
        double d = std::hypot(x - w / 2.0, y - h / 2.0) / (w / 2.0);
        p[0] = static_cast<Uint8>(x * 255 / w), p[1] = static_cast<Uint8>(y * 255 / h);
        p[2] = static_cast<Uint8>(random() % 256);
        p[3] = static_cast<Uint8>(d > 1 ? 0 : 255 * (1 - d));
      } else {
        // One pixel in four on average is fully transparent, one fully opaque, and two get a
        // random alpha.
        int kind = static_cast<int>(random() % 4);
        for (int k = 0; k < 3; ++k) p[k] = static_cast<Uint8>(random() % 256);
        p[3] = static_cast<Uint8>(kind == 0 ? 0 : kind == 1 ? 255 : random() % 256);
      }
    }
  }
  std::string path = dir.path() + "/" + name + ".png";
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

// The images every case may draw, loaded into both backends in the same order.
enum Image { kBackdrop, kNoise21, kSoft64x32, kSoft256, kNoise37x23, kCellA, kCellB, kImages };

// Holds both backends and the handles each returned; being shared by all single-draw cases, it
// writes and loads the pictures once.
struct TwoPaths {
  ScratchDir dir;
  std::unique_ptr<Platform> cpu = CreateOffscreenSdlPlatform(true);
  std::unique_ptr<Platform> sdl = CreateOffscreenSdlPlatform(false);
  // Handles are kept per backend because each platform hands out its own.
  int32_t images[2][kImages] = {};

  TwoPaths() {
    const std::string files[] = {
        WritePicture(dir, "backdrop", 640, 480, 1, false), WritePicture(dir, "noise21", 21, 21, 2, false),
        WritePicture(dir, "soft64x32", 64, 32, 3, true),   WritePicture(dir, "soft256", 256, 256, 4, true),
        WritePicture(dir, "noise37x23", 37, 23, 5, false),
    };
    // The 512 × 256 sheet is loaded as two 256-pixel cells whose handles fill the kCellA and
    // kCellB slots, which is why those two follow the five files in the enum.
    std::string sheet = WritePicture(dir, "sheet", 512, 256, 6, true);
    Platform* both[2] = {cpu.get(), sdl.get()};
    for (int p = 0; p < 2; ++p) {
      for (int i = 0; i < 5; ++i) images[p][i] = both[p]->LoadImage(files[i].c_str());
      both[p]->LoadDivImage(sheet.c_str(), 2, 2, 1, 256, 256, &images[p][kCellA]);
    }
  }
};

struct DrawCase {
  const char* name;
  enum Kind { kImageDraw, kRotatedDraw, kQuadDraw, kBoxDraw } kind;
  Image image;
  float x, y;
  double scale, angle;   // a quad: its length in hundreds of pixels and its direction
  int drawMode, blendMode, amount;
  bool flip;
  int bright;
};

// Resets mode, blend and brightness and paints the opaque backdrop before each case, because the
// platforms keep their state from one case to the next; then it applies the case's state, makes
// the single draw and flips.
void Draw(Platform& p, const DrawCase& c, const int32_t* images) {
  p.ClearScreen();
  p.SetDrawBlendMode(kBlendNone, 0);
  p.SetDrawBright(255, 255, 255);
  p.SetDrawMode(0);
  p.DrawImage(0, 0, images[kBackdrop], false);
  p.SetDrawMode(c.drawMode);
  p.SetDrawBlendMode(c.blendMode, c.amount);
  // Red and green take the case's brightness while blue stays 255, so a brightness below 255 both
  // dims and tints.
  p.SetDrawBright(c.bright, c.bright, 255);
  int32_t image = images[c.image];
  switch (c.kind) {
    case DrawCase::kImageDraw: p.DrawImage(c.x, c.y, image, true); break;
    case DrawCase::kRotatedDraw: p.DrawRotated(c.x, c.y, c.scale, c.angle, image, true, c.flip); break;
    case DrawCase::kBoxDraw:
      // The box is 90 by 40 pixels from (x, y). The case's flip flag is passed as the last
      // argument: it is true in "box blended" and false in "box outline added".
      p.DrawBox(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.x + 90),
                static_cast<int>(c.y + 40), MakeColor(200, 90, 30), c.flip);
      break;
    case DrawCase::kQuadDraw: {
      // A beam as the game draws one: length along the angle, 25 pixels thick.
      float cs = static_cast<float>(std::cos(c.angle)), sn = static_cast<float>(std::sin(c.angle));
      float len = static_cast<float>(c.scale * 100), p2 = 12.5f * cs, q = 12.5f * sn;
      float ex = c.x + len * cs, ey = c.y + len * sn;
      p.DrawQuad(c.x + q, c.y - p2, ex + q, ey - p2, ex - q, ey + p2, c.x - q, c.y + p2, image,
                 true);
      break;
    }
  }
  p.Flip();
}

// Half of this is about 1.570796315 against 1.570796327 for π/2, so "nearly a quarter turn" is
// slightly off a quarter turn while the next case uses the exact one.
constexpr double kGamePi = 3.14159263;   // the game's own pi: its quarter turns are not exact

// For quad cases, scale is the beam's length in hundreds of pixels, so 3.0 draws a 300-pixel beam.
const DrawCase kDrawCases[] = {
    {"image with transparency", DrawCase::kImageDraw, kNoise21, 100.3f, 50.7f, 1, 0, 0, kBlendNone, 0, false, 255},
    {"image at an alpha amount", DrawCase::kImageDraw, kNoise21, 100, 50, 1, 0, 0, kBlendAlpha, 128, false, 255},
    {"image added", DrawCase::kImageDraw, kNoise21, 100, 50, 1, 0, 0, kBlendAdd, 200, false, 255},
    {"image dimmed", DrawCase::kImageDraw, kNoise21, 100, 50, 1, 0, 0, kBlendAlpha, 255, false, 120},
    {"cell of a sheet", DrawCase::kImageDraw, kCellB, -40.5f, 300, 1, 0, 0, kBlendAlpha, 255, false, 255},
    {"unturned at its size", DrawCase::kRotatedDraw, kNoise21, 100, 50, 1, 0, 0, kBlendAlpha, 255, false, 255},
    {"doubled, nearest", DrawCase::kRotatedDraw, kNoise37x23, 300, 200, 2.0, 0, 0, kBlendAlpha, 255, false, 255},
    {"shrunk, nearest", DrawCase::kRotatedDraw, kNoise37x23, 300, 200, 0.7, 0, 0, kBlendAlpha, 255, false, 255},
    {"doubled, bilinear", DrawCase::kRotatedDraw, kNoise37x23, 300, 200, 2.0, 0, 1, kBlendAlpha, 255, false, 255},
    {"shrunk, bilinear", DrawCase::kRotatedDraw, kNoise37x23, 300, 200, 0.7, 0, 1, kBlendAlpha, 255, false, 255},
    {"stretched across the bottom edge", DrawCase::kRotatedDraw, kSoft256, 10, 470, 2.0, 0, 1, kBlendAlpha, 255, false, 255},
    {"stretched cell at an amount", DrawCase::kRotatedDraw, kCellB, 554, 330, 0.5, 0, 1, kBlendAlpha, 149, false, 255},
    {"stretched cell over an edge", DrawCase::kRotatedDraw, kCellB, 585, 100, 0.6, 0, 0, kBlendAlpha, 113, false, 255},
    {"turned, nearest", DrawCase::kRotatedDraw, kNoise21, 300, 200, 1.0, 0.3, 0, kBlendAlpha, 255, false, 255},
    {"turned, bilinear", DrawCase::kRotatedDraw, kNoise21, 300, 200, 1.0, 0.3, 1, kBlendAlpha, 255, false, 255},
    {"turned and grown, added", DrawCase::kRotatedDraw, kSoft256, 300, 200, 1.5, 0.3, 1, kBlendAdd, 255, false, 255},
    {"turned and shrunk at an amount", DrawCase::kRotatedDraw, kSoft256, 300, 200, 0.8, 0.3, 1, kBlendAdd, 100, false, 255},
    {"turned cell, added", DrawCase::kRotatedDraw, kCellA, 110, 67.5f, 0.8, 8.72218, 1, kBlendAdd, 100, false, 255},
    {"turned and mirrored", DrawCase::kRotatedDraw, kSoft64x32, 300, 200, 1.0, 0.3, 1, kBlendAlpha, 255, true, 255},
    {"mirrored only", DrawCase::kRotatedDraw, kSoft64x32, 300, 200, 1.0, 0, 1, kBlendAlpha, 255, true, 200},
    {"nearly a quarter turn", DrawCase::kRotatedDraw, kSoft64x32, 300, 200, 1.0, kGamePi / 2, 0, kBlendAlpha, 255, false, 255},
    {"a quarter turn, doubled", DrawCase::kRotatedDraw, kSoft64x32, 300, 200, 2.0, 3.14159265358979323846 / 2, 1, kBlendAlpha, 255, false, 255},
    {"turned without blending", DrawCase::kRotatedDraw, kSoft64x32, 300, 200, 1.0, 0.3, 1, kBlendNone, 255, false, 128},
    {"too large to keep", DrawCase::kRotatedDraw, kSoft256, 320, 240, 5.0, 0.2, 1, kBlendAdd, 255, false, 255},
    {"box blended", DrawCase::kBoxDraw, kNoise21, 600, -10, 1, 0, 0, kBlendAlpha, 80, true, 255},
    {"box outline added", DrawCase::kBoxDraw, kNoise21, 100, 100, 1, 0, 0, kBlendAdd, 200, false, 255},
    {"beam along x", DrawCase::kQuadDraw, kSoft64x32, 100.25f, 200.5f, 3.0, 0, 0, kBlendAdd, 150, false, 255},
    {"beam at an angle", DrawCase::kQuadDraw, kSoft64x32, 100.25f, 200.5f, 3.0, 0.4, 0, kBlendAdd, 150, false, 255},
    {"beam of a cell, blended", DrawCase::kQuadDraw, kCellB, 300.7f, 200.2f, 2.0, 2.5, 0, kBlendAlpha, 90, false, 200},
    {"beam running backwards", DrawCase::kQuadDraw, kCellB, 300.7f, 200.2f, 2.0, kGamePi, 0, kBlendAlpha, 255, false, 255},
    {"beam without blending", DrawCase::kQuadDraw, kCellB, 300.7f, 200.2f, 2.0, 1.0, 0, kBlendNone, 255, false, 255},
    {"beam across an edge", DrawCase::kQuadDraw, kSoft64x32, 600, 470, 3.0, 0.7, 1, kBlendAdd, 255, false, 255},
};

class SingleDraw : public ::testing::TestWithParam<DrawCase> {
 protected:
  // Built once before the first case and deleted after the last, so the pictures are written and
  // loaded into both backends only once.
  static void SetUpTestSuite() { paths_ = new TwoPaths(); }
  static void TearDownTestSuite() {
    delete paths_;
    paths_ = nullptr;
  }
  static TwoPaths* paths_;
};
TwoPaths* SingleDraw::paths_ = nullptr;

TEST_P(SingleDraw, PaintsAsSdlsSoftwareRendererDoes) {
  const DrawCase& c = GetParam();
  // Both backends must have been created before any case can draw.
  ASSERT_NE(paths_->cpu, nullptr);
  ASSERT_NE(paths_->sdl, nullptr);
  Draw(*paths_->cpu, c, paths_->images[0]);
  Draw(*paths_->sdl, c, paths_->images[1]);
  // Every case overwrites the same two files in the scratch folder.
  Picture got = Shot(*paths_->cpu, paths_->dir.path() + "/cpu.png");
  Picture want = Shot(*paths_->sdl, paths_->dir.path() + "/sdl.png");
  ASSERT_FALSE(want.rgb.empty());
  // Equal sizes must be confirmed before Compare indexes got by want's layout.
  ASSERT_EQ(got.rgb.size(), want.rgb.size());
  // Within one level anywhere: a pixel landing one place over would show far more.
  Comparison diff = Compare(got, want);
  // Only the worst difference is checked; PSNR is shown only to give a failure some context.
  EXPECT_LE(diff.worstAnywhere, 1) << c.name << ": PSNR " << diff.psnr;
}

// Characters other than letters and digits become '_', so "doubled, nearest" becomes
// "doubled__nearest"; the cast keeps isalnum away from negative char values.
std::string CaseName(const ::testing::TestParamInfo<DrawCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != 0; ++p) {
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SingleDraw, ::testing::ValuesIn(kDrawCases), CaseName);

// ---- Real frames ----

// The frames the drawing benchmark paints (the densest second of each scene,
// the start of the pause), three of each: the first, the middle, the last.
TEST(DrawingPaths, TheCpuPathPaintsRealFramesAsSdlsSoftwareRendererDoes) {
  ScratchDir scratch;
  // When set, the frame pictures and their differences are written to this folder instead of the
  // scratch folder.
  const char* keep = std::getenv("VELMORA_KEEP_SHOTS");
  // Makes the build folder the working directory, so the relative "dat/img" checked next is looked
  // up there.
  WorkingDir inBuild(BuildDir().string());
  ASSERT_TRUE(std::filesystem::exists("dat/img")) << "the generated data is needed in " << BuildDir();
  ReplayTarget cpu = MakeReplayTarget(CreateOffscreenSdlPlatform(true));
  ReplayTarget sdl = MakeReplayTarget(CreateOffscreenSdlPlatform(false));
  ASSERT_NE(cpu.platform, nullptr);
  ASSERT_NE(sdl.platform, nullptr);
  for (const SceneRecipe& recipe : RecordedSceneSpecs()) {
    // Sixty frames recorded from the recipe's densest point; fewer means the scene's recording
    // stopped short.
    RecordedScene scene = RecordScene(recipe, 60, recipe.densest);
    ASSERT_EQ(scene.frames.size(), 60u) << recipe.name << " was not reached";
    // Only the pause captures the screen, in its first frame, which is compared.
    for (size_t i : {0, 29, 59}) {
      ReplayFrame(*cpu.platform, scene.frames[i]);
      ReplayFrame(*sdl.platform, scene.frames[i]);
      // Scene name and frame number make each frame's files distinct in the kept folder.
      std::string stem = (keep != nullptr ? std::string(keep) : scratch.path()) + "/" +
                         recipe.name + " " + std::to_string(i);
      Picture got = Shot(*cpu.platform, stem + " cpu.png");
      Picture want = Shot(*sdl.platform, stem + " sdl.png");
      ASSERT_FALSE(want.rgb.empty()) << recipe.name;
      ASSERT_EQ(got.rgb.size(), want.rgb.size()) << recipe.name;
      if (keep != nullptr) SaveDifference(got, want, stem + " difference.png");
      Comparison c = Compare(got, want);
      std::printf("%-16s frame %2zu: %4zu draws, PSNR %.1f dB, worst %d, away from edges %d\n",
                  recipe.name, i, scene.frames[i].size(), c.psnr, c.worstAnywhere,
                  c.worstAwayFromEdges);
      // Real frames get looser limits than single draws: a mean error below about 20.6 squared
      // levels, and at most 4 levels wherever the reference is smooth, while edges may differ more
      // from sub-pixel shifts.
      EXPECT_GE(c.psnr, 35.0) << recipe.name << " frame " << i;
      EXPECT_LE(c.worstAwayFromEdges, 4) << recipe.name << " frame " << i;
    }
  }
}

}  // namespace
