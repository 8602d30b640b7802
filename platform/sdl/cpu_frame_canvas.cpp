/*
 * Image loading and text measuring go straight to CpuCanvas, while draw calls are recorded;
 * FinishFrame paints the record into an ARGB buffer and uploads it as one streaming texture.
 */
#include "platform/sdl/cpu_frame_canvas.h"

#include "platform/cpu/argb_image.h"

// The buffer starts opaque black, and the texture's blend is off so the window gets the pixels as
// they are.
CpuFrameCanvas::CpuFrameCanvas(SDL_Renderer* renderer)
    : frame_(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xff000000u) {
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kFrameWidth, kFrameHeight);
  if (texture_ != nullptr) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
}

CpuFrameCanvas::~CpuFrameCanvas() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

void CpuFrameCanvas::DrawQuad(const SDL_FPoint corners[4], int32_t handle, bool trans) {
  const float quad[8] = {corners[0].x, corners[0].y, corners[1].x, corners[1].y,
                         corners[2].x, corners[2].y, corners[3].x, corners[3].y};
  recorder_.Quad(quad, handle, trans);
}

// The handle comes from CpuCanvas at once; the capture is recorded so it takes its place among the
// recorded draws.
int32_t CpuFrameCanvas::CaptureScreen(int32_t reuse) {
  int32_t handle = canvas_.CaptureImage(reuse);
  recorder_.Capture(handle);
  return handle;
}

SDL_Texture* CpuFrameCanvas::FinishFrame() {
  canvas_.Paint(recorder_.calls(), frame_.data());
  // Rows are kFrameWidth 32-bit pixels, hence the pitch of kFrameWidth * 4 bytes.
  if (texture_ != nullptr) SDL_UpdateTexture(texture_, nullptr, frame_.data(), kFrameWidth * 4);
  return texture_;
}

SDL_Surface* CpuFrameCanvas::ReadFrame() {
  return OpaqueArgbSurface(frame_.data(), kFrameWidth, kFrameHeight);
}

bool CpuFrameCanvas::SaveFramePng(const char* path) {
  return SaveArgbPng(frame_.data(), kFrameWidth, kFrameHeight, path);
}
