// Sound loads: any bytes as a sound effect or music file, through the headless
// backend's load (which reads a WAV header for the playing time), the SDL
// backend's mixer load for effects, and its sound table, which streams Ogg
// Vorbis music: loaded, played a moment (the stream decodes as it plays) and
// deleted.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/headless/headless_platform.h"
#include "platform/media/sound_file.h"
#include "platform/sdl/sound_table.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/se"});
  // The dummy driver: no sound device, but the mixer converts as it would play.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Fail("no mixer");
  }
  Mix_Init(MIX_INIT_OGG);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput("dat/se/f.wav", data, size);
  HeadlessPlatform& platform = RecycledHeadlessPlatform();
  int32_t handle = platform.LoadSound("dat/se/f.wav");
  if (handle <= 0) Fail("an existing sound file refused by the headless load");
  platform.PlaySound(handle, kPlayBack, true);
  platform.DeleteSound(handle);
  platform.ClearRecords();
  Mix_Chunk* chunk = LoadSoundFile("dat/se/f.wav");
  if (chunk != nullptr) {
    if (chunk->alen > 0 && chunk->abuf == nullptr) Fail("a sound with length and no samples");
    Mix_FreeChunk(chunk);
  }
  SoundTable table;
  int32_t sound = table.Load("dat/se/f.wav");
  if (sound > 0) {
    table.Play(sound, false, true);
    SDL_Delay(1);
    table.Delete(sound);
  }
  return 0;
}
