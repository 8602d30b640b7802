// The frame's sound requests: game code asks for an effect by its slot, or for
// a slot to fall silent, and the sound layer carries the requests out once at
// the end of the frame, stops first. Nothing else in the game touches a sound.
#pragma once

#include <cstdint>

struct World;

// Sound-effect slots, by what the game plays in them.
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
  kSoundBossShot = 10,
  kSoundBossDeath = 11,
  kSoundEnemyDeathCopy = 12,   // loaded, never requested
  kSoundBossLines = 13,
  kSoundKolvaCharge = 14,
  kSoundKolvaSpecial = 15,
  kSoundDamage = 16,
  kSoundWallBreak = 17,
  kSoundCursor = 18,
  kSoundBlockDamage = 19,
  kSoundPaper = 20,
  kSoundPowerDown = 21,
  kSoundBossLongBeams = 22,
  kSoundPillarRumble = 23,
  kSoundPillarThud = 24,
  kSoundBossClosingSpiral = 25,
  kSoundBossStar = 26,
  kSoundBossOrbitBeams = 27,
  kSoundBossTenShotSpiral = 28,
  kSoundBossComets = 29,
  kSoundBossSaucers = 30,
  kSoundBossFacingStream = 31,
  kSoundBossShortBeam = 32,
  kSoundBossFlower = 33,
  kSoundBossGlowingShot = 34,
  kSoundBossPinwheel = 35,
  kSoundBossBurst = 36,        // 36-39: four bursts, one picked at random
  kSoundBossGiantBeam = 40,
  kSoundBossChargeUp = 41,
  kSoundBossShotUp = 42,
  kSoundBossDisc = 43,
  kSoundBossHomingOrb = 44,
  kSoundBossRing = 45,
  kSoundBossSideBeam = 46,
};
constexpr int kSoundBossBurstCount = 4;
constexpr int kLoadedSoundSlots = 47;   // slots 47 and up stay empty

// What a SoundRequest's requested field asks of its slot this frame.
constexpr int32_t kSoundPlay = 1;   // play it from the start
constexpr int32_t kSoundStop = 2;   // silence it (before a play of the same frame)

void RequestSound(World& world, int slot);
void RequestSoundStop(World& world, int slot);
// Every effect falls silent at the end of the frame; plays requested in the same
// frame still sound after the silence.
void RequestAllSoundsStop(World& world);
// First thing in every frame.
void ClearSoundRequests(World& world);
