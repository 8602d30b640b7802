/*
 * Loads sounds into numbered slots and plays them through SDL_mixer. Load tries a file as streamed
 * Ogg music first and falls back to a wholly decoded effect, and every other call turns a 1-based
 * handle into its slot with Find. Effects play on whatever channel the mixer gives and remember
 * that channel. Music has the mixer's single stream, so musicPlaying_ records which handle started
 * it, and IsPlaying checks both. paused_ is shared by Play and SetPaused so that a sound started
 * during a pause starts paused, and Free halts a sound before freeing it and empties its slot for
 * reuse.
 */
#include "platform/sdl/sound_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/media/sound_file.h"
#include "platform/player_files.h"

namespace {

// 64 MiB, the bound ReadWholeFile applies to a music file.
constexpr size_t kMaxMusicFileBytes = size_t{64} << 20;

// The music in an Ogg Vorbis file, streamed from file (which must outlive it);
// null for any other file, which is then loaded as an effect.
Mix_Music* OpenMusic(const char* path, std::vector<unsigned char>* file) {
  std::string error;
  if (!ReadWholeFile(path, kMaxMusicFileBytes, file, &error)) {
    SDL_SetError("%s", error.c_str());
    return nullptr;
  }
  // Only a file starting with the Ogg page mark is streamed; anything else returns null with file
  // still holding its bytes, which Load then drops.
  if (file->size() < 4 || std::memcmp(file->data(), "OggS", 4) != 0) return nullptr;
  SDL_RWops* memory = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
  if (memory == nullptr) return nullptr;
  // The 1 hands the memory reader to the music, so freeing the music closes it. The reader points
  // into file's heap buffer, which stays where it is when the vector is moved into and around
  // sounds_.
  return Mix_LoadMUSType_RW(memory, MUS_OGG, 1);
}

}  // namespace

int32_t SoundTable::Load(const char* path) {
  Sound sound;
  sound.music = OpenMusic(path, &sound.file);
  if (sound.music == nullptr) {
    // Frees the bytes read for a file that was not music.
    sound.file = {};
    sound.chunk = LoadSoundFile(path);
    if (sound.chunk == nullptr) return -1;
  }
  // Reuse a deleted slot so that music loaded scene after scene does not grow the table.
  for (size_t i = 0; i < sounds_.size(); ++i) {
    if (sounds_[i].chunk == nullptr && sounds_[i].music == nullptr) {
      sounds_[i] = std::move(sound);
      // Handles are index + 1, so 0 and negatives never name a slot.
      return static_cast<int32_t>(i + 1);
    }
  }
  sounds_.push_back(std::move(sound));
  return static_cast<int32_t>(sounds_.size());
}

SoundTable::Sound* SoundTable::Find(int32_t handle) {
  if (handle <= 0 || handle > static_cast<int32_t>(sounds_.size())) return nullptr;
  Sound* sound = &sounds_[static_cast<size_t>(handle - 1)];
  return sound->chunk != nullptr || sound->music != nullptr ? sound : nullptr;
}

bool SoundTable::IsPlaying(const Sound& sound, int32_t handle) const {
  // Another music may have replaced this one on the single stream, hence the handle check. For an
  // effect, the channel may since have been given to another chunk, so the chunk on it must be
  // this one.
  if (sound.music != nullptr) return musicPlaying_ == handle && Mix_PlayingMusic();
  return sound.channel >= 0 && Mix_Playing(sound.channel) &&
         Mix_GetChunk(sound.channel) == sound.chunk;
}

void SoundTable::Play(int32_t handle, bool loop, bool fromStart) {
  Sound* sound = Find(handle);
  if (sound == nullptr) return;
  // Unless fromStart is set, a sound that is already playing goes on untouched.
  if (IsPlaying(*sound, handle) && !fromStart) return;
  if (sound->music != nullptr) {
    // Once is 1 to the mixer's music (0 meant no play in older versions).
    if (Mix_PlayMusic(sound->music, loop ? -1 : 1) == 0) musicPlaying_ = handle;
    Mix_VolumeMusic(sound->volume);
    if (paused_) Mix_PauseMusic();
    return;
  }
  // Halts the effect's earlier play so that a restart does not overlap it. -1 asks for any free
  // channel, and a loop of -1 repeats forever while 0 plays once. With no free channel, channel
  // becomes -1 and the effect reads as not playing.
  if (IsPlaying(*sound, handle)) Mix_HaltChannel(sound->channel);
  sound->channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
  if (paused_ && sound->channel >= 0) Mix_Pause(sound->channel);
}

void SoundTable::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void SoundTable::Stop(int32_t handle) {
  Sound* sound = Find(handle);
  if (sound == nullptr || !IsPlaying(*sound, handle)) return;
  if (sound->music != nullptr) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(sound->channel);
  }
}

bool SoundTable::Playing(int32_t handle) {
  Sound* sound = Find(handle);
  return sound != nullptr && IsPlaying(*sound, handle);
}

void SoundTable::Free(Sound& sound, int32_t handle) {
  if (sound.music != nullptr) {
    if (musicPlaying_ == handle) {
      Mix_HaltMusic();
      musicPlaying_ = 0;
    }
    Mix_FreeMusic(sound.music);   // before the file it reads goes
  } else if (sound.chunk != nullptr) {
    if (IsPlaying(sound, handle)) Mix_HaltChannel(sound.channel);
    Mix_FreeChunk(sound.chunk);
  }
  // Emptying the slot lets Load reuse it and makes Find refuse the handle.
  sound = Sound{};
}

void SoundTable::Delete(int32_t handle) {
  Sound* sound = Find(handle);
  if (sound != nullptr) Free(*sound, handle);
}

void SoundTable::SetVolume(int32_t handle, int volume) {
  Sound* sound = Find(handle);
  if (sound == nullptr) return;
  // Rounds 0 .. 255 to the mixer's range. With MIX_MAX_VOLUME at 128, 255 gives 32767 / 255 = 128
  // and 128 gives 16511 / 255 = 64.
  int mixer = (std::clamp(volume, 0, 255) * MIX_MAX_VOLUME + 127) / 255;
  if (sound->music == nullptr) {
    Mix_VolumeChunk(sound->chunk, mixer);
    return;
  }
  // The music volume is kept because the one stream has a single volume, which Play applies again
  // when this music starts.
  sound->volume = mixer;
  if (musicPlaying_ == handle) Mix_VolumeMusic(mixer);
}

void SoundTable::Clear() {
  // Each sound is freed with its own handle, so music that is playing is halted before it is
  // freed.
  for (size_t i = 0; i < sounds_.size(); ++i) Free(sounds_[i], static_cast<int32_t>(i + 1));
  sounds_.clear();
}
