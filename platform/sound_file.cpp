/*
 * Reads a sound file into an SDL_mixer chunk; null when opening or decoding fails.
 */
#include "platform/sound_file.h"

Mix_Chunk* LoadSoundFile(const char* path) {
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (file == nullptr) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  // The 0 passed above leaves the stream open, so it is closed here.
  SDL_RWclose(file);
  return chunk;
}
