/*
 * Converts between SDL surfaces and packed 32-bit ARGB buffers. Decoding goes through
 * LoadKeyedSurface and SurfaceToArgb. Saving goes through OpaqueArgbSurface and SDL_image's PNG
 * writer. Every surface made here is freed before returning, except the one OpaqueArgbSurface
 * hands to its caller.
 */
#include "platform/cpu/argb_image.h"

#include <SDL_image.h>

#include "platform/media/image_file.h"

void SurfaceToArgb(SDL_Surface* surface, int* w, int* h, std::vector<uint32_t>* pixels) {
  *w = surface->w;
  *h = surface->h;
  pixels->assign(static_cast<size_t>(surface->w) * surface->h, 0);
  // A destination pitch of w * 4 packs rows without padding, matching the w * h size of the
  // vector.
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels->data(), surface->w * 4);
}

bool ReadKeyedImage(const char* path, int* w, int* h, std::vector<uint32_t>* pixels) {
  SDL_Surface* surface = LoadKeyedSurface(path);
  if (surface == nullptr) return false;
  SurfaceToArgb(surface, w, h, pixels);
  SDL_FreeSurface(surface);
  return true;
}

SDL_Surface* OpaqueArgbSurface(const uint32_t* pixels, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < h; ++y) {
    // Surface rows may be padded, so each row is found by pitch, not by w.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    // The alpha byte is forced to 255, so the surface is opaque whatever the source alpha.
    for (int x = 0; x < w; ++x) row[x] = pixels[y * w + x] | 0xff000000u;
  }
  return surface;
}

bool SaveArgbPng(const uint32_t* pixels, int w, int h, const char* path) {
  SDL_Surface* surface = OpaqueArgbSurface(pixels, w, h);
  if (surface == nullptr) return false;
  bool saved = IMG_SavePNG(surface, path) == 0;
  SDL_FreeSurface(surface);
  return saved;
}
