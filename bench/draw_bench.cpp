// The cost of the platform layer: one worst-case frame (two 640x480 backgrounds,
// 8 000 rotated alpha-blended 21x21 bullets, 500 additive 128x128 effects and 40
// lines of text) drawn with SDL's software renderer, once through the platform
// interface and once with direct SDL calls, and once by the CPU drawing path.
// Prints milliseconds per frame; the layer should stay within 10 % of direct SDL.
//   draw_bench [FRAMES] [cpu]   (cpu: the CPU drawing path alone, for profiling it)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/fonts.h"
#include "platform/media/image_file.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// Every timed frame of all three paths draws this same set, so their times can be compared
// directly.
constexpr int kBullets = 8000;
constexpr int kEffects = 500;
constexpr int kTextLines = 40;

// One sprite's centre in 640x480 pixels and its turn in radians; DirectFrame turns the angle into
// degrees for SDL.
struct Sprite {
  float x, y;
  double angle;
};

struct Scene {
  std::vector<Sprite> bullets;
  std::vector<Sprite> effects;
  std::vector<std::string> lines;
};

Scene MakeScene() {
  Scene scene;
  // The fixed seed gives the same scene on every run with the same C library.
  std::srand(7);
  auto r = [](int n) { return static_cast<float>(std::rand() % n); };
  // r(628) / 100.0 gives angles from 0.00 to 6.27 radians; a draw of 314 becomes 3.14.
  for (int i = 0; i < kBullets; ++i) scene.bullets.push_back({r(640), r(480), r(628) / 100.0});
  for (int i = 0; i < kEffects; ++i) scene.effects.push_back({r(640), r(480), r(628) / 100.0});
  for (int i = 0; i < kTextLines; ++i) {
    // The number makes each line a different string, so DirectFrame's text cache ends up holding
    // 40 textures, not one.
    scene.lines.push_back("残り" + std::to_string(i) + "回コンティニューできます");
  }
  return scene;
}

// Writes a test image: a gradient with a soft round body.
std::string WriteImage(const std::filesystem::path& dir, const char* name, int w, int h) {
  // RGBA32 stores red, green, blue and alpha bytes in that order, which is what the x * 4 + 0..3
  // offsets below rely on.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < w; ++x) {
      // dx and dy are scaled so the image's edges sit at -1 and 1, making d the distance from the
      // centre in half-widths.
      double dx = (x - w / 2.0) / (w / 2.0);
      double dy = (y - h / 2.0) / (h / 2.0);
      double d = std::sqrt(dx * dx + dy * dy);
      row[x * 4 + 0] = static_cast<Uint8>(x * 255 / w);
      row[x * 4 + 1] = static_cast<Uint8>(y * 255 / h);
      row[x * 4 + 2] = 200;
      // The 640-wide background is fully opaque; the others fade linearly to 0 at the rim, so a
      // pixel halfway out (d = 0.5) gets 127.
      row[x * 4 + 3] = w == 640 ? 255 : static_cast<Uint8>(d < 1 ? 255 * (1 - d) : 0);
    }
  }
  SDL_UnlockSurface(surface);
  std::string path = (dir / name).string();
  // Both LayerFrame and DirectFrame load these same files, so every path draws identical pixels.
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  return path;
}

struct Paths {
  std::string back, bullet, effect;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// ---- Through the platform interface ----

class LayerFrame {
 public:
  // The cpu flag is passed to CreateOffscreenSdlPlatform; main builds one frame with it false and
  // one with it true.
  LayerFrame(const Paths& paths, bool cpu) : platform_(CreateOffscreenSdlPlatform(cpu)) {
    back_ = platform_->LoadImage(paths.back.c_str());
    bullet_ = platform_->LoadImage(paths.bullet.c_str());
    effect_ = platform_->LoadImage(paths.effect.c_str());
    font_ = platform_->CreateFont("HGPｺﾞｼｯｸE", 18, 2, kFontAntialiasEdge);
  }

  // Times a single frame from clear to Flip, drawing in the same order as DirectFrame: two
  // backgrounds, alpha-blended bullets, additive effects, then text.
  double Draw(const Scene& scene) {
    auto start = std::chrono::steady_clock::now();
    Platform& p = *platform_;
    p.ClearScreen();
    p.SetDrawBright(255, 255, 255);
    p.DrawImage(0, 0, back_, false);
    p.DrawImage(-200, 0, back_, true);
    p.SetDrawBlendMode(kBlendAlpha, 255);
    for (const Sprite& s : scene.bullets) p.DrawRotated(s.x, s.y, 1.0, s.angle, bullet_, true, false);
    // Additive at 160, matching DirectFrame's SDL_SetTextureAlphaMod(effect_, 160).
    p.SetDrawBlendMode(kBlendAdd, 160);
    for (const Sprite& s : scene.effects) p.DrawRotated(s.x, s.y, 1.0, s.angle, effect_, true, false);
    p.SetDrawBlendMode(kBlendNone, 0);
    for (int i = 0; i < kTextLines; ++i) {
      p.DrawString(10, static_cast<float>(i * 12), scene.lines[static_cast<size_t>(i)].c_str(),
                   TextEncoding::kUtf8, MakeColor(255, 255, 255), font_);
    }
    p.Flip();
    return MillisecondsSince(start);
  }

 private:
  std::unique_ptr<Platform> platform_;
  // Handles returned by the platform's loaders, used only by Draw.
  int32_t back_, bullet_, effect_, font_;
};

// ---- Direct SDL ----

class DirectFrame {
 public:
  explicit DirectFrame(const Paths& paths) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 640, 480);
    // The target is set once and never reset, so every draw in Draw lands in frame_.
    SDL_SetRenderTarget(renderer_, frame_);
    back_ = Load(paths.back);
    bullet_ = Load(paths.bullet);
    effect_ = Load(paths.effect);
    std::string fontPath = FontTable::FindFontFile("HGPｺﾞｼｯｸE");
    font_ = TTF_OpenFont(fontPath.c_str(), 18);
    // A second copy of the same font with a one-pixel outline gives the black border that Text
    // puts behind the white glyphs.
    outline_ = TTF_OpenFont(fontPath.c_str(), 18);
    TTF_SetFontOutline(outline_, 1);
  }

  // Textures are destroyed before their renderer, and the renderer before the surface it draws
  // into.
  ~DirectFrame() {
    for (auto& [text, texture] : text_) SDL_DestroyTexture(texture);
    SDL_DestroyTexture(back_);
    SDL_DestroyTexture(bullet_);
    SDL_DestroyTexture(effect_);
    SDL_DestroyTexture(frame_);
    TTF_CloseFont(font_);
    TTF_CloseFont(outline_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  double Draw(const Scene& scene) {
    auto start = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_FRect full = {0, 0, 640, 480};
    // The first background copy replaces whatever is beneath it, while the copy at x = -200 is
    // alpha-blended over it.
    SDL_SetTextureBlendMode(back_, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, back_, nullptr, &full);
    SDL_FRect shifted = {-200, 0, 640, 480};
    SDL_SetTextureBlendMode(back_, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, back_, nullptr, &shifted);
    SDL_SetTextureBlendMode(bullet_, SDL_BLENDMODE_BLEND);
    for (const Sprite& s : scene.bullets) {
      // Offsetting by half the 21-pixel size makes s.x, s.y the centre; 57.2957... is 180 / pi, so
      // 3.14 radians becomes about 179.9 degrees.
      SDL_FRect dest = {s.x - 10.5f, s.y - 10.5f, 21, 21};
      SDL_RenderCopyExF(renderer_, bullet_, nullptr, &dest, s.angle * 57.29577951308232, nullptr,
                        SDL_FLIP_NONE);
    }
    SDL_SetTextureBlendMode(effect_, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(effect_, 160);
    for (const Sprite& s : scene.effects) {
      SDL_FRect dest = {s.x - 64, s.y - 64, 128, 128};
      SDL_RenderCopyExF(renderer_, effect_, nullptr, &dest, s.angle * 57.29577951308232, nullptr,
                        SDL_FLIP_NONE);
    }
    for (int i = 0; i < kTextLines; ++i) {
      SDL_Texture* text = Text(scene.lines[static_cast<size_t>(i)]);
      int w = 0;
      int h = 0;
      SDL_QueryTexture(text, nullptr, nullptr, &w, &h);
      // The outline texture is one pixel larger on each side, so placing it at (9, i * 12 - 1)
      // puts the inner glyphs at (10, i * 12), where LayerFrame draws its text.
      SDL_FRect dest = {9, static_cast<float>(i * 12 - 1), static_cast<float>(w), static_cast<float>(h)};
      SDL_RenderCopyF(renderer_, text, nullptr, &dest);
    }
    return MillisecondsSince(start);
  }

 private:
  // SDL_CreateTextureFromSurface copies the pixels, so the surface can be freed straight away.
  SDL_Texture* Load(const std::string& path) {
    SDL_Surface* s = LoadKeyedSurface(path.c_str());
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return t;
  }

  // Text is rendered once and kept, as any real game would.
  SDL_Texture* Text(const std::string& line) {
    // A linear scan is enough for 40 lines; after the warm-up frame every lookup is a hit and no
    // text is rendered inside the timing.
    for (auto& [text, texture] : text_) {
      if (text == line) return texture;
    }
    SDL_Surface* inner = TTF_RenderUTF8_Blended(font_, line.c_str(), {255, 255, 255, 255});
    SDL_Surface* outer = TTF_RenderUTF8_Blended(outline_, line.c_str(), {0, 0, 0, 255});
    // The white text is blitted at (1, 1), the outline width, onto the black outlined rendering,
    // which serves as the canvas.
    SDL_Rect at = {1, 1, inner->w, inner->h};
    SDL_BlitSurface(inner, nullptr, outer, &at);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, outer);
    SDL_FreeSurface(inner);
    SDL_FreeSurface(outer);
    text_.emplace_back(line, texture);
    return texture;
  }

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SDL_Texture* frame_;
  SDL_Texture *back_, *bullet_, *effect_;
  TTF_Font *font_, *outline_;
  std::vector<std::pair<std::string, SDL_Texture*>> text_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // The vector is copied, so sorting leaves the caller's order alone; it must not be empty, and
  // for an even count this takes the upper middle, so for 40 values it is index 20.
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument makes std::atoi return 0.
  int frames = argc > 1 ? std::atoi(argv[1]) : 40;
  bool cpuOnly = argc > 2 && std::string(argv[2]) == "cpu";   // for profiling the CPU path
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmora-draw-bench";
  std::filesystem::create_directories(dir);
  Paths paths{WriteImage(dir, "back.png", 640, 480), WriteImage(dir, "bullet.png", 21, 21),
              WriteImage(dir, "effect.png", 128, 128)};
  Scene scene = MakeScene();
  LayerFrame layer(paths, false);
  LayerFrame cpu(paths, true);
  DirectFrame direct(paths);
  // Warm up the text caches, then alternate so that both see the same machine.
  layer.Draw(scene);
  direct.Draw(scene);
  cpu.Draw(scene);
  cpu.Draw(scene);
  std::vector<double> layerMs;
  std::vector<double> directMs;
  std::vector<double> cpuMs;
  double cpuUsed = 0;   // processor milliseconds of the CPU path, all threads
  // Each iteration times one frame of every path in turn, so any drift in the machine's load hits
  // all of them alike.
  for (int i = 0; i < frames; ++i) {
    if (!cpuOnly) {
      layerMs.push_back(layer.Draw(scene));
      directMs.push_back(direct.Draw(scene));
    }
    // std::clock counts the processor time of the whole process, so cpuUsed can differ from the
    // wall time measured in cpuMs.
    std::clock_t clock = std::clock();
    cpuMs.push_back(cpu.Draw(scene));
    cpuUsed += 1000.0 * static_cast<double>(std::clock() - clock) / CLOCKS_PER_SEC;
  }
  std::printf("frames: %d each\n", frames);
  if (!cpuOnly) {
    double a = Median(layerMs);
    double b = Median(directMs);
    std::printf("platform layer: %.2f ms per frame (median)\n", a);
    std::printf("direct SDL:     %.2f ms per frame (median)\n", b);
    // A ratio of 1.05 means the layer took 5 % longer than direct SDL.
    std::printf("ratio:          %.3f\n", a / b);
  }
  std::printf("CPU path:       %.2f ms per frame (median), %.2f ms of processor time (mean)\n",
              Median(cpuMs), cpuUsed / frames);
  // The generated PNGs are deleted once the timings are printed.
  std::filesystem::remove_all(dir);
  return 0;
}
