// Sound effects are requested during a frame and played once at its end; the
// music sequencer follows the scene and loops one piece at a time.
#pragma once

#include <cstdint>

struct World;

// Sound-effect slots by the number every caller requests them with.
enum SoundSlot : int {
  kSoundBexaShot = 0,
  kSoundBexaSpecial = 1,
  kSoundPlayerDeath = 2,
  kSoundLifeUp = 3,
  kSoundPowerUp = 4,
  kSoundBexaCharge = 5,
  kSoundEnemyDeath = 6,
  kSoundItemPower = 7,
  kSoundItemSpeed = 8,
  kSoundDecide = 9,
  kSoundBossDeath = 11,
  kSoundKolvaCharge = 14,
  kSoundKolvaSpecial = 15,
  kSoundDamage = 16,
  kSoundWallBreak = 17,
  kSoundCursor = 18,
  kSoundBlockDamage = 19,
  kSoundPaper = 20,
  kSoundPowerDown = 21,
  kSoundPillarRumble = 23,
  kSoundPillarThud = 24,
  kSoundBossChargeUp = 41,
};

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

void RequestSound(World& world, int slot);
void ClearSoundRequests(World& world);
// Plays this frame's requests: a playing effect restarts, except slot 8.
void PlaySoundRequests(World& world);
void StepMusic(World& world);
void StopAllSoundEffects(World& world);
void ApplySoundEffectVolumes(World& world);
// Sets the volume of the music now playing from the music level.
void ApplyMusicVolume(World& world);
