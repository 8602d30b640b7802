/*
 * Reads PNG files into SDL surfaces only once the whole file is in memory and its chunk layout has
 * been checked. ReadPngSize takes the dimensions from the IHDR header. DecodeImageFile hands the
 * checked bytes to SDL_image, and LoadKeyedSurface converts the result to RGBA and clears the
 * alpha of key-coloured pixels.
 */
#include "platform/media/image_file.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/player_files.h"

namespace {

constexpr size_t kMaxImageFileBytes = size_t{64} << 20;
constexpr uint32_t kLargestSide = 16384;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The colour the game's pictures use for transparency.
constexpr Uint8 kKey[3] = {234, 122, 98};

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool PngChunksWhole(const unsigned char* data, size_t size) {
  if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
    return true;
  }
  // Each chunk: length, type, length bytes of data, CRC.
  size_t at = sizeof kPngSignature;
  // Walks chunk by chunk while a full 12-byte frame still fits. For example, after the 8-byte
  // signature an IHDR of length 13 moves at from 8 to 33. Leftover bytes shorter than a frame end
  // the loop and count as a cut file.
  while (size - at >= 12) {
    uint32_t length = BigEndian32(data + at);
    // Comparing against the bytes left, rather than adding length to at, keeps a length near 2^32
    // from wrapping the sum; the loop guard keeps the subtraction non-negative.
    if (length > size - at - 12) return false;
    bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
    at += 12 + size_t{length};
    // Bytes after IEND are not examined.
    if (end) return true;
  }
  return false;
}

bool ReadPngSize(const char* path, int* w, int* h) {
  std::vector<unsigned char> bytes;
  std::string error;
  if (!ReadWholeFile(path, kMaxImageFileBytes, &bytes, &error)) {
    SDL_SetError("%s", error.c_str());
    return false;
  }
  // The signature, then IHDR first: length 13, type, width, height.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0 ||
      !PngChunksWhole(bytes.data(), bytes.size())) {
    SDL_SetError("%s is not a whole PNG", path);
    return false;
  }
  // Bytes 16-19 and 20-23 are IHDR's width and height, hence the 24-byte minimum checked above.
  uint32_t width = BigEndian32(bytes.data() + 16), height = BigEndian32(bytes.data() + 20);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
    SDL_SetError("%s is %ux%u, no size for an image", path, width, height);
    return false;
  }
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  return true;
}

SDL_Surface* DecodeImageFile(const char* path) {
  std::vector<unsigned char> bytes;
  std::string error;
  if (!ReadWholeFile(path, kMaxImageFileBytes, &bytes, &error)) {
    SDL_SetError("%s", error.c_str());
    return nullptr;
  }
  if (bytes.size() < sizeof kPngSignature ||
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
    SDL_SetError("%s is not a PNG", path);
    return nullptr;
  }
  if (!PngChunksWhole(bytes.data(), bytes.size())) {
    SDL_SetError("%s is a cut or damaged PNG", path);
    return nullptr;
  }
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (memory == nullptr) return nullptr;
  // The 1 makes SDL_image free memory. The bytes it reads live in the vector until this function
  // returns, after decoding is done.
  return IMG_LoadTyped_RW(memory, 1, "PNG");
}

SDL_Surface* LoadKeyedSurface(const char* path) {
  SDL_Surface* loaded = DecodeImageFile(path);
  if (loaded == nullptr) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return nullptr;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    Uint8* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      Uint8* p = row + x * 4;
      // RGBA32 stores red, green, blue, alpha in that byte order. Only an exact match of all three
      // colours turns fully transparent; nearby colours keep their alpha.
      if (p[0] == kKey[0] && p[1] == kKey[1] && p[2] == kKey[2]) p[3] = 0;
    }
  }
  SDL_UnlockSurface(rgba);
  return rgba;
}
