// The CPU drawing path inside the SDL backend: the game's calls are recorded,
// painted at the end of the frame by CpuCanvas, and handed to SDL as one
// streaming texture upload.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/cpu/canvas.h"
#include "platform/cpu/draw_list.h"
#include "platform/sdl/frame_canvas.h"

// Queries (loading, image size, text width) are answered by canvas_ at once; state changes and
// draws only reach recorder_ until FinishFrame paints them.
class CpuFrameCanvas final : public FrameCanvas {
 public:
  explicit CpuFrameCanvas(SDL_Renderer* renderer);
  ~CpuFrameCanvas() override;

  // frame_ always exists, so only the texture decides.
  bool ok() const override { return texture_ != nullptr; }

  int32_t LoadImage(const char* path) override { return canvas_.LoadImage(path); }
  int32_t LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                       int32_t* out) override {
    return canvas_.LoadDivImage(path, count, columns, rows, w, h, out);
  }
  bool ImageSize(int32_t handle, int* w, int* h) const override {
    return canvas_.ImageSize(handle, w, h);
  }

  // State changes are recorded in order with the draws, so each draw is painted with the state set
  // before it.
  void SetDrawBright(int r, int g, int b) override { recorder_.SetDrawBright(r, g, b); }
  void SetDrawBlendMode(int mode, int amount) override { recorder_.SetDrawBlendMode(mode, amount); }
  void SetDrawMode(int mode) override { recorder_.SetDrawMode(mode); }
  void Clear() override { recorder_.Clear(); }
  void DrawImage(float x, float y, int32_t handle, bool trans) override {
    recorder_.Image(x, y, handle, trans);
  }
  void DrawRotated(float x, float y, double scale, double angle, int32_t handle, bool trans,
                   bool turn) override {
    recorder_.Rotated(x, y, scale, angle, handle, trans, turn);
  }
  void DrawQuad(const SDL_FPoint corners[4], int32_t handle, bool trans) override;
  void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) override {
    recorder_.Box(x1, y1, x2, y2, color, fill);
  }
  int32_t CaptureScreen(int32_t reuse) override;

  int32_t CreateFont(const char* face, int size, int thickness, int type) override {
    return canvas_.CreateFont(face, size, thickness, type);
  }
  void DrawString(float x, float y, const std::string& utf8, uint32_t color,
                  int32_t font) override {
    recorder_.String(x, y, utf8, color, font);
  }
  int TextWidth(const std::string& utf8, int32_t font) const override {
    return canvas_.TextWidth(utf8, font);
  }

  SDL_Texture* FinishFrame() override;
  SDL_Surface* ReadFrame() override;
  bool SaveFramePng(const char* path) override;

 private:
  // Owned; a streaming ARGB8888 texture, destroyed with the canvas.
  SDL_Texture* texture_ = nullptr;
  CpuCanvas canvas_;
  DrawRecorder recorder_;
  // kFrameWidth * kFrameHeight ARGB pixels, kept after painting so ReadFrame and SaveFramePng give
  // the last finished frame.
  std::vector<uint32_t> frame_;
};
