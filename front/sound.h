// The sound layer: the frame's sound requests (world/sound_requests.h) are
// carried out once at its end; the music sequencer follows the scene and loops
// one piece at a time.
#pragma once

#include <cstdint>

#include "world/sound_requests.h"

struct World;

// Music sequencer phases.
enum MusicPhase : int32_t {
  kMusicLoadTitle = 0,
  kMusicPlayTitle = 1,
  kMusicLoadDialogue = 2,
  kMusicPlayDialogue = 3,
  kMusicLoadStage = 4,
  kMusicPlayStage = 5,
  kMusicLoadBoss = 8,
  kMusicPlayBoss = 9,
};

// truncate((level + 1)^2 * base * 0.04): 10, 40, 91, 163, 255 for base 255.
int VolumeFor(int base, int level);
// The volume an effect slot has at the top level.
int SoundEffectBase(int slot);

// Carries out this frame's requests: stops first, then plays; a playing effect
// restarts, except the speed pick-up.
void PlaySoundRequests(World& world);
void StepMusic(World& world);
void ApplySoundEffectVolumes(World& world);
// Sets the volume of the music now playing from the music level.
void ApplyMusicVolume(World& world);
