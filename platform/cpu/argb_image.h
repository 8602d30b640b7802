// Image files for the CPU drawing path: decoding into ARGB pixels with the
// colour key made transparent, and the frame saved as a PNG.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Decodes path into w x h ARGB pixels; (234, 122, 98) becomes transparent.
bool ReadKeyedImage(const char* path, int* w, int* h, std::vector<uint32_t>* pixels);

// Any SDL surface into ARGB pixels.
void SurfaceToArgb(SDL_Surface* surface, int* w, int* h, std::vector<uint32_t>* pixels);

// w x h ARGB pixels as a new opaque surface (the caller frees it), or null.
SDL_Surface* OpaqueArgbSurface(const uint32_t* pixels, int w, int h);

// Saves w x h ARGB pixels as an opaque PNG.
bool SaveArgbPng(const uint32_t* pixels, int w, int h, const char* path);
