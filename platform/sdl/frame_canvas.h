// What the SDL backend paints a frame with: SDL's own renderer (SdlCanvas) or
// the CPU drawing path (CpuFrameCanvas). Either ends the frame as one texture
// of the window's renderer, which the backend scales into the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

class FrameCanvas {
 public:
  virtual ~FrameCanvas() = default;

  virtual bool ok() const = 0;

  virtual int32_t LoadImage(const char* path) = 0;
  virtual int32_t LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                               int32_t* out) = 0;
  virtual bool ImageSize(int32_t handle, int* w, int* h) const = 0;

  virtual void SetDrawBright(int r, int g, int b) = 0;
  virtual void SetDrawBlendMode(int mode, int amount) = 0;
  virtual void SetDrawMode(int mode) = 0;
  virtual void Clear() = 0;
  virtual void DrawImage(float x, float y, int32_t handle, bool trans) = 0;
  virtual void DrawRotated(float x, float y, double scale, double angle, int32_t handle,
                           bool trans, bool turn) = 0;
  virtual void DrawQuad(const SDL_FPoint corners[4], int32_t handle, bool trans) = 0;
  virtual void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) = 0;
  virtual int32_t CaptureScreen(int32_t reuse) = 0;

  virtual int32_t CreateFont(const char* face, int size, int thickness, int type) = 0;
  virtual void DrawString(float x, float y, const std::string& utf8, uint32_t color,
                          int32_t font) = 0;
  virtual int TextWidth(const std::string& utf8, int32_t font) const = 0;

  // Ends the frame: the picture as a texture of the renderer, or null.
  virtual SDL_Texture* FinishFrame() = 0;
  // The last finished frame as a new surface (the caller frees it), or null.
  virtual SDL_Surface* ReadFrame() = 0;
  // Saves the last finished frame as an opaque PNG.
  virtual bool SaveFramePng(const char* path) = 0;
};
