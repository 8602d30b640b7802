// The effect player and the music sequencer.
#include "front/sound.h"

#include "world/world.h"
#include "assets/catalogue.h"
#include "platform/platform.h"

namespace {

// The music's volume at the top level; VolumeFor scales it down for the lower levels.
constexpr int kMusicBase = 255;

// The handle is zeroed after deletion; every load releases first, so only one piece is held at a
// time.
void ReleaseMusic(World& world) {
  Platform& platform = *world.platform;
  platform.StopSound(world.process.musicHandle);
  platform.DeleteSound(world.process.musicHandle);
  world.process.musicHandle = 0;
}

// Loads and sets the volume and loop point but does not play; a later phase row plays the loaded
// piece.
void LoadMusic(World& world, const char* word, int number) {
  ReleaseMusic(world);
  char path[64];
  MusicPath(path, sizeof path, word, number);
  Platform& platform = *world.platform;
  int32_t handle = platform.LoadSound(path);
  world.process.musicHandle = handle;
  platform.SetSoundVolume(VolumeFor(kMusicBase, world.process.bgmVolumeLevel), handle);
  platform.SetSoundLoopPos(0, handle);
}

void PlayMusic(World& world) {
  world.platform->PlaySound(world.process.musicHandle, kPlayLoop, true);
}

}  // namespace

// Level 2 with base 128: 3 × 3 × 128 × 0.04 = 46.08, truncated to 46.
int VolumeFor(int base, int level) {
  return static_cast<int>((level + 1) * (level + 1) * base * 0.04);
}

int SoundEffectBase(int slot) {
  switch (slot) {
    case kSoundBexaShot:
      return 90;
    case kSoundItemPower:
    case kSoundItemSpeed:
    case kSoundDecide:
    case kSoundWallBreak:
    case kSoundCursor:
    case kSoundPowerDown:
    case kSoundPillarRumble:
    case kSoundPillarThud:
      return 128;
    case kSoundBlockDamage:
      return 32;
    default:
      return 255;
  }
}

// requested is a bit set: stop and play can both be present, and stop is carried out first.
void PlaySoundRequests(World& world) {
  Platform& platform = *world.platform;
  for (int k = 0; k < kSoundEffectSlots; ++k) {
    SoundRequest& request = world.process.soundRequests[k];
    if (request.requested == 0) continue;
    int32_t handle = world.process.assets.soundEffects[k];
    // A stop is done with once carried out; the play mark stays until the next
    // frame clears it, so that a dump shows what the frame played.
    if (request.requested & kSoundStop) {
      platform.StopSound(handle);
      request.requested &= ~kSoundStop;
    }
    if (!(request.requested & kSoundPlay)) continue;
    if (platform.IsSoundPlaying(handle)) {
      // The speed pick-up always plays to its end; everything else restarts.
      if (k == kSoundItemSpeed) continue;
      platform.StopSound(handle);
    }
    platform.PlaySound(handle, request.playType, true);
  }
}

// A row fires only when both the phase and the scene match, so a load phase waits until its scene
// comes; at most one row acts per call, and the boss fight leads back to loading the dialogue
// music.
void StepMusic(World& world) {
  ProcessState& p = world.process;
  struct Row {
    int32_t phase;
    int32_t scene;
    const char* load;   // piece to load, or null to play the loaded one
    bool byStage;       // numbered by the stage instead of 0
    int32_t next;
  };
  static constexpr Row kRows[] = {
      {kMusicLoadTitle, kSceneTitle, "ttl", false, kMusicPlayTitle},
      {kMusicPlayTitle, kSceneMainMenu, nullptr, false, kMusicLoadDialogue},
      {kMusicLoadDialogue, kSceneLoadDialogue1, "adv", false, kMusicPlayDialogue},
      {kMusicPlayDialogue, kSceneDialogue1, nullptr, false, kMusicLoadStage},
      {kMusicLoadStage, kSceneLoadStage, "stg", true, kMusicPlayStage},
      {kMusicPlayStage, kSceneStagePlay, nullptr, false, kMusicLoadBoss},
      {kMusicLoadBoss, kSceneBossEntry, "boss", true, kMusicPlayBoss},
      {kMusicPlayBoss, kSceneBossFight, nullptr, false, kMusicLoadDialogue},
  };
  for (const Row& row : kRows) {
    if (row.phase != p.musicPhase || row.scene != p.sceneState) continue;
    if (row.load != nullptr) {
      // Stage and boss pieces are numbered by stageIndex; the title and dialogue pieces always use
      // 0.
      LoadMusic(world, row.load, row.byStage ? p.stageIndex : 0);
    } else {
      PlayMusic(world);
    }
    p.musicPhase = row.next;
    return;
  }
  // Reached only when no row matched; game over drops the music and restarts the cycle from the
  // title load.
  if (p.sceneState == kSceneGameOver) {
    ReleaseMusic(world);
    p.musicPhase = kMusicLoadTitle;
  }
}

// Each slot's volume comes from its own base and the one effect level.
void ApplySoundEffectVolumes(World& world) {
  for (int k = 0; k < kSoundEffectSlots; ++k) {
    world.platform->SetSoundVolume(VolumeFor(SoundEffectBase(k), world.process.seVolumeLevel),
                                   world.process.assets.soundEffects[k]);
  }
}

void ApplyMusicVolume(World& world) {
  world.platform->SetSoundVolume(VolumeFor(kMusicBase, world.process.bgmVolumeLevel),
                                 world.process.musicHandle);
}
