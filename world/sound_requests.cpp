/*
 * Marks the per-slot sound requests of the world's process state: plays and stops only add bits by
 * OR, so several calls in one frame combine until ClearSoundRequests zeroes every slot.
 */
#include "world/sound_requests.h"

#include "platform/platform.h"
#include "world/world.h"

void RequestSound(World& world, int slot) {
  // A slot outside the table is ignored without any report.
  if (slot < 0 || slot >= kSoundEffectSlots) return;
  SoundRequest& request = world.process.soundRequests[slot];
  request.requested |= kSoundPlay;
  request.playType = kPlayBack;
}

void RequestSoundStop(World& world, int slot) {
  if (slot < 0 || slot >= kSoundEffectSlots) return;
  world.process.soundRequests[slot].requested |= kSoundStop;
}

void RequestAllSoundsStop(World& world) {
  for (SoundRequest& request : world.process.soundRequests) request.requested |= kSoundStop;
}

void ClearSoundRequests(World& world) {
  for (SoundRequest& request : world.process.soundRequests) request.requested = 0;
}
