// Drawing with an SDL renderer into a 640 x 480 frame texture: the picture side
// of the SDL backend on a machine with a graphics card, and the reference the
// CPU drawing path is compared with.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/fonts.h"
#include "platform/platform.h"
#include "platform/sdl/frame_canvas.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

class SdlCanvas final : public FrameCanvas {
 public:
  // The renderer must support render targets (every SDL2 renderer does).
  explicit SdlCanvas(SDL_Renderer* renderer);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  bool ok() const override { return frame_ != nullptr; }
  SDL_Texture* FinishFrame() override { return frame_; }

  int32_t LoadImage(const char* path) override;
  int32_t LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                       int32_t* out) override;
  bool ImageSize(int32_t handle, int* w, int* h) const override;

  void SetDrawBright(int r, int g, int b) override;
  void SetDrawBlendMode(int mode, int amount) override;
  void SetDrawMode(int mode) override;
  void Clear() override;
  void DrawImage(float x, float y, int32_t handle, bool trans) override;
  void DrawRotated(float x, float y, double scale, double angle, int32_t handle, bool trans,
                   bool turn) override;
  void DrawQuad(const SDL_FPoint corners[4], int32_t handle, bool trans) override;
  void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) override;
  int32_t CaptureScreen(int32_t reuse) override;

  int32_t CreateFont(const char* face, int size, int thickness, int type) override;
  void DrawString(float x, float y, const std::string& utf8, uint32_t color,
                  int32_t font) override;
  int TextWidth(const std::string& utf8, int32_t font) const override {
    return fonts_.Width(font, utf8);
  }

  SDL_Surface* ReadFrame() override;
  // Saves the frame as an opaque PNG.
  bool SaveFramePng(const char* path) override;

 private:
  struct TextureState {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    // A new texture's modulation is full; a first draw at amount 0 must still set it.
    // -1: unknown (a quad may have changed it).
    int r = 255, g = 255, b = 255, a = 255;
    int scaleMode = -1;
  };
  struct Image {
    int texture;        // index into textures_
    SDL_Rect source;
  };
  struct CachedText {
    SDL_Texture* texture;
    int width, height;
    std::list<std::string>::iterator age;
  };

  const Image* Find(int32_t handle) const;
  int AddTexture(SDL_Surface* surface);
  // Sets blend, colour and filter of a texture from the draw state.
  SDL_Texture* Prepare(const Image& image, bool trans);
  SDL_BlendMode CurrentBlend(bool trans) const;

  SDL_Renderer* renderer_;
  SDL_Texture* frame_ = nullptr;
  std::vector<TextureState> textures_;
  std::vector<Image> images_;
  FontTable fonts_;
  std::unordered_map<std::string, CachedText> textCache_;
  std::list<std::string> textAges_;   // most recently used first

  int brightR_ = 255, brightG_ = 255, brightB_ = 255;
  int blendMode_ = kBlendNone;
  int blendAmount_ = 255;
  int drawMode_ = 0;
};
