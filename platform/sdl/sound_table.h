// The SDL backend's loaded sounds. Sound effects are decoded whole into the
// mixer's chunks. Music (an Ogg Vorbis file) is kept as the file, read whole
// and bounded like any other, and decoded as it plays: decoded whole, a minute
// of music took 10 MB and stalled the frame that loaded it for a good part of
// a second. The mixer streams one music at a time, so starting one stops
// another; the game plays one at a time anyway.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

class SoundTable {
 public:
  SoundTable() = default;
  ~SoundTable() { Clear(); }
  SoundTable(const SoundTable&) = delete;
  SoundTable& operator=(const SoundTable&) = delete;

  // A handle (1, 2, ...), reusing a deleted one's; -1 with SDL's error set
  // when the file cannot be read or decoded.
  int32_t Load(const char* path);
  void Play(int32_t handle, bool loop, bool fromStart);
  void Stop(int32_t handle);
  bool Playing(int32_t handle);
  void Delete(int32_t handle);
  // volume 0 .. 255.
  void SetVolume(int32_t handle, int volume);
  // Pauses every sound, effects and music alike, and keeps sounds started
  // meanwhile paused; or lets them all play on.
  void SetPaused(bool paused);
  // Frees every sound; before the mixer closes.
  void Clear();

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;          // an effect, or
    Mix_Music* music = nullptr;          // music, streamed from file
    std::vector<unsigned char> file;     // the music file the stream reads
    int channel = -1;                    // the effect's channel when last played
    int volume = MIX_MAX_VOLUME;         // the music's
  };

  Sound* Find(int32_t handle);
  bool IsPlaying(const Sound& sound, int32_t handle) const;
  void Free(Sound& sound, int32_t handle);

  std::vector<Sound> sounds_;
  int32_t musicPlaying_ = 0;   // the handle whose music the mixer last started
  bool paused_ = false;
};
