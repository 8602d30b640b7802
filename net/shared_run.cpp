/*
 * Builds the hello each side sends and merges the two hellos into the world: ApplySharedStart runs
 * before the run's set-up frame and ApplySharedRecords after it. KeepOwnSettings and
 * RestoreOwnSettings save and return the player's own settings around the session. Call
 * KeepOwnSettings before ApplySharedStart, because ApplySharedStart overwrites the button maps,
 * the key configuration copy and both volume levels. Each frame, MakeWireInput packs this side's
 * player-1 action keys into a bitmask alongside its joypad word. ExpandWireInputs unpacks both
 * sides' packets into one 256-byte key array and two pads, the way a two-player run at one
 * keyboard would read them.
 */
#include "net/shared_run.h"

#include <algorithm>
#include <cstring>

#include "input/pad.h"
#include "world/world.h"

namespace {

// Clamps before narrowing, so an out-of-range value saturates instead of wrapping. For example, -3
// becomes 0.
uint16_t Field(int32_t value, int32_t max = kMaxFieldValue) {
  return static_cast<uint16_t>(std::clamp(value, 0, max));
}

// Any nonzero value becomes exactly 1, so the ORs in ApplySharedRecords also give only 0 or 1.
uint8_t Flag(int32_t value) { return value != 0 ? 1 : 0; }

}  // namespace

Hello MakeHello(const World& world, NetRole role, const SessionRun& run) {
  const ProcessState& p = world.process;
  Hello hello;
  hello.role = role;
  // Only the host's generator state is used later, and both worlds take it.
  hello.randomState = p.random.state;
  hello.stage = run.stage;
  hello.practice = run.practice;
  hello.seVolume = Field(p.seVolumeLevel, kMaxVolumeLevel);
  hello.bgmVolume = Field(p.bgmVolumeLevel, kMaxVolumeLevel);
  hello.extraUnlocked = Flag(p.extraUnlocked);
  for (int i = 0; i < 3; ++i) hello.endingFlags[i] = Flag(p.endingFlags[i]);
  // Only player 1's map is sent; the partner places it in this side's slot.
  for (int a = 0; a < kActionCount; ++a) hello.buttonMap[a] = Field(p.buttonMap[kFirstPlayer][a]);
  return hello;
}

OwnSettings KeepOwnSettings(const World& world) {
  const ProcessState& p = world.process;
  OwnSettings own;
  // sizeof the whole two-slot array copies both players' maps.
  std::memcpy(own.buttonMap, p.buttonMap, sizeof own.buttonMap);
  std::memcpy(own.keyConfigEdit, p.keyConfigEdit, sizeof own.keyConfigEdit);
  own.seVolumeLevel = p.seVolumeLevel;
  own.bgmVolumeLevel = p.bgmVolumeLevel;
  return own;
}

void RestoreOwnSettings(World& world, const OwnSettings& own) {
  ProcessState& p = world.process;
  std::memcpy(p.buttonMap, own.buttonMap, sizeof own.buttonMap);
  std::memcpy(p.keyConfigEdit, own.keyConfigEdit, sizeof own.keyConfigEdit);
  p.seVolumeLevel = own.seVolumeLevel;
  p.bgmVolumeLevel = own.bgmVolumeLevel;
}

void ApplySharedStart(World& world, const Hello& host, const Hello& joiner) {
  ProcessState& p = world.process;
  // Both sides take the host's generator, stage, practice kind and volumes, so the two runs start
  // identically.
  p.random.state = host.randomState;
  p.launchPending = 1;
  p.launchPlayerCount = 2;
  p.launchStageIndex = host.stage;
  p.practice = static_cast<PracticeKind>(host.practice);   // the packet reader checked it
  p.seVolumeLevel = host.seVolume;
  p.bgmVolumeLevel = host.bgmVolume;
  // The host fills slot 0 and the joiner fills slot 1.
  const Hello* bySlot[2] = {&host, &joiner};
  for (int slot = 0; slot < 2; ++slot) {
    for (int a = 0; a < kActionCount; ++a) p.buttonMap[slot][a] = bySlot[slot]->buttonMap[a];
    // The key configuration's copy: shot, skip and pause of each player.
    p.keyConfigEdit[3 * slot + 0] = bySlot[slot]->buttonMap[kActionShot];
    // Slot 1 writes entries 3 to 5.
    p.keyConfigEdit[3 * slot + 1] = bySlot[slot]->buttonMap[kActionSkip];
    p.keyConfigEdit[3 * slot + 2] = bySlot[slot]->buttonMap[kActionPause];
  }
}

void ApplySharedRecords(World& world, const Hello& host, const Hello& joiner) {
  ProcessState& p = world.process;
  // A record counts if either side reached it: host 0 and joiner 1 give 1.
  p.extraUnlocked = host.extraUnlocked | joiner.extraUnlocked;
  for (int i = 0; i < 3; ++i) p.endingFlags[i] = host.endingFlags[i] | joiner.endingFlags[i];
}

WireInput MakeWireInput(const uint8_t keys[256], int32_t pad) {
  WireInput input;
  for (int a = 0; a < kActionCount; ++a) {
    // Bit a is set while player 1's key for action a is down. Action 2 sets bit value 4.
    if (keys[SlotKey(0, a)] != 0) input.keys = static_cast<uint16_t>(input.keys | (1u << a));
  }
  // Only the low 16 bits of the joypad travel.
  input.pad = static_cast<uint16_t>(pad & 0xffff);
  return input;
}

void ExpandWireInputs(const WireInput bySlot[2], const Hello& joiner, uint8_t keys[256],
                      int32_t pads[2]) {
  // Cleared first, so every key that neither mask names reads as released.
  std::memset(keys, 0, 256);
  for (int slot = 0; slot < 2; ++slot) {
    for (int a = 0; a < kActionCount; ++a) {
      if ((bySlot[slot].keys >> a) & 1) keys[SlotKey(slot, a)] = 1;
    }
    pads[slot] = bySlot[slot].pad;
  }
  // Only player 1's pause is read by the game; the joiner's key or joypad
  // button presses it too.
  const uint32_t padPause = joiner.buttonMap[kActionPause];
  const bool joinerPause = ((bySlot[1].keys >> kActionPause) & 1) != 0 ||
                           (padPause < 16 && ((bySlot[1].pad >> padPause) & 1) != 0);
  // The host's own pause bit was already set by the loop.
  if (joinerPause) keys[SlotKey(0, kActionPause)] = 1;
}
