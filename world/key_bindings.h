// The keyboard keys the players chose for the shot and skip of each player.
// They are the players' own, as the language is: the keys pressed are turned
// into the game's own keys before the world reads them, so the world, its hash
// and the replays only ever see the game's keys.
#pragma once

#include <cstdint>

#include "platform/keycodes.h"

// The keys a player may give a new key to.
enum BoundKey : int32_t {
  kBoundFirstShot,   // the game's key: Z
  kBoundFirstSkip,   // Left Shift
  kBoundSecondShot,  // S
  kBoundSecondSkip,  // A
  kBoundKeyCount,
};

struct KeyBindings {
  // The physical key pressed for each bound key, by keyboard code.
  int32_t keys[kBoundKeyCount] = {kKeyZ, kKeyLeftShift, kKeyS, kKeyA};
  bool operator==(const KeyBindings&) const = default;
};
