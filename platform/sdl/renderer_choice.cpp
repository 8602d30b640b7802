/*
 * Picks how the window's frame is drawn: an accelerated SDL renderer is kept only if its OpenGL
 * renderer string, matched without regard to case, names no known CPU rasteriser.
 * CreateWindowRenderer tries the accelerated renderer unless the CPU path was asked for. It keeps
 * that renderer when it is on a real GPU or when the GPU path was forced. Otherwise it destroys it
 * and makes a software renderer that only presents the CPU-drawn frame, and *why carries the
 * reason back.
 */
#include "platform/sdl/renderer_choice.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned kGlRenderer = 0x1F01;   // GL_RENDERER

// The OpenGL renderer string of the current context; empty outside OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // The six-letter prefix test also takes backend names that start with "opengl", such as
  // "opengles2".
  if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) {
    return {};
  }
  using GetString = const unsigned char* (*)(unsigned);
  // Fetched at run time through SDL; a missing function or a null answer both give an empty name.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

// Whether an accelerated renderer really draws on a graphics card; why not in *why.
bool OnRealGpu(SDL_Renderer* renderer, std::string* why) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
    *why = "no accelerated renderer";
    return false;
  }
  std::string gl = GlRendererName(renderer);
  if (IsSoftwareRasteriser(gl.c_str())) {
    *why = "OpenGL is " + gl + ", a software rasteriser";
    return false;
  }
  *why = std::string(info.name) + (gl.empty() ? "" : " on " + gl);
  return true;
}

SDL_Renderer* CreateCpuPresenter(SDL_Window* window) {
  // The window's own surface, not a texture of yet another renderer behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool IsSoftwareRasteriser(const char* glRenderer) {
  std::string name;
  // The unsigned char cast keeps tolower defined for bytes above 127. An empty name matches no
  // word, so a renderer with no GL string counts as hardware.
  for (const char* p = glRenderer; *p != 0; ++p) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
                           "swiftshader", "basic render driver"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice, bool* cpu,
                                   std::string* why) {
  *cpu = choice == RendererChoice::kCpu;
  *why = "asked for with --renderer cpu";
  if (choice != RendererChoice::kCpu) {
    SDL_Renderer* gpu =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // SDL's error is kept in *why; OnRealGpu is skipped for a null renderer.
    if (gpu == nullptr) *why = std::string("no accelerated renderer: ") + SDL_GetError();
    bool real = gpu != nullptr && OnRealGpu(gpu, why);
    // A forced GPU choice retries with any renderer that has target textures, and returns it even
    // when it is not on a real GPU.
    if (choice == RendererChoice::kGpu && gpu == nullptr) {
      gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (real || choice == RendererChoice::kGpu) {
      if (!real) *why = "asked for with --renderer gpu; " + *why;
      return gpu;
    }
    // Automatic choice: a renderer that is not on a real GPU is thrown away, and the frame is
    // drawn on the CPU instead.
    if (gpu != nullptr) SDL_DestroyRenderer(gpu);
    *cpu = true;
  }
  return CreateCpuPresenter(window);
}
