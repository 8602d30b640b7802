#include "platform/media/sound_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/player_files.h"

namespace {

constexpr size_t kMaxSoundFileBytes = size_t{64} << 20;

uint32_t Little32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

bool WavChunksWhole(const unsigned char* data, size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return true;
  }
  size_t at = 12;
  while (size - at >= 8) {
    const uint32_t length = Little32(data + at + 4);
    if (length > size - at - 8) return false;
    at += 8 + length + (length & 1);
    if (at > size) return true;  // the pad byte of the last chunk may be missing
  }
  return true;
}

Mix_Chunk* LoadSoundFile(const char* path) {
  // Read whole first: the mixer's WAV reader allocates what a chunk header
  // claims, so a damaged header could ask for gigabytes.
  std::vector<unsigned char> bytes;
  std::string error;
  if (!ReadWholeFile(path, kMaxSoundFileBytes, &bytes, &error)) {
    SDL_SetError("%s", error.c_str());
    return nullptr;
  }
  if (!WavChunksWhole(bytes.data(), bytes.size())) {
    SDL_SetError("a chunk of %s runs past the end of the file", path);
    return nullptr;
  }
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (memory == nullptr) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(memory, 0);
  SDL_RWclose(memory);
  return chunk;
}
