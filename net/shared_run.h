// What the two games of a session share, and how each player's own input
// becomes the input of a local two-player run: the host's keys and joypad are
// player 1's, the joiner's own player-1 keys and joypad 1 become player 2's
// keys and joypad 2, and the joiner's pause presses player 1's pause key, so
// that either player's pause pauses both. A session's input is therefore the
// input of a two-player run at one keyboard, and plays back as one.
#pragma once

#include <cstdint>

#include "net/packet.h"

struct World;

// The run the host asks for on its command line.
struct SessionRun {
  uint8_t stage = 0;     // 0 or kExtraStage
  uint8_t practice = 0;  // a PracticeKind: the stage, or straight to the boss entry
};

// The player's own settings that a session replaces with shared ones and gives
// back when it ends.
struct OwnSettings {
  int32_t buttonMap[2][kActionCount];
  int32_t keyConfigEdit[6];
  int32_t seVolumeLevel;
  int32_t bgmVolumeLevel;
};

// This side's hello from its world (button map, levels, records and the
// generator's state; the caller fills in the build and data checksum).
Hello MakeHello(const World& world, NetRole role, const SessionRun& run);

OwnSettings KeepOwnSettings(const World& world);
void RestoreOwnSettings(World& world, const OwnSettings& own);

// Before the run's set-up frame: the host's run, generator and levels, and each
// player's button map in its slot.
void ApplySharedStart(World& world, const Hello& host, const Hello& joiner);
// After the run's set-up frame, which read each side's own record files: the
// records both reached, so that both worlds hold the same.
void ApplySharedRecords(World& world, const Hello& host, const Hello& joiner);

// This player's input from the 256 key states and its joypad 1.
WireInput MakeWireInput(const uint8_t keys[256], int32_t pad);
// The keys and joypads a local two-player run would read, by slot.
void ExpandWireInputs(const WireInput bySlot[2], const Hello& joiner, uint8_t keys[256],
                      int32_t pads[2]);
