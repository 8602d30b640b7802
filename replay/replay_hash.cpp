#include "replay/replay_hash.h"

#include "world/hash.h"
#include "world/world.h"

uint64_t ReplayHash(World& world) {
  // The world hash still covers the platform's values; they are set aside for
  // the moment of hashing and put back.
  ProcessState& p = world.process;
  const FramePacing pacing = p.pacing;
  const int32_t music = p.musicHandle;
  const int32_t capture = p.pauseCapture;
  const AssetHandles assets = p.assets;
  p.pacing = FramePacing{};
  p.musicHandle = 0;
  p.pauseCapture = 0;
  p.assets = AssetHandles{};
  const uint64_t hash = HashWorld(world);
  p.pacing = pacing;
  p.musicHandle = music;
  p.pauseCapture = capture;
  p.assets = assets;
  return hash;
}
