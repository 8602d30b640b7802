/*
 * Turns raw keyboard states into the keys the game reads, so that the keys players chose for shot
 * and skip arrive as the game's own keys for those actions. kBoundRows fixes, for each bound
 * index, the game key, slot and action; bindings.keys holds the key chosen for each index.
 * GameKeyOf maps a pressed key to a game key and PressedKeyOf maps it back. TranslateKeys applies
 * GameKeyOf to a whole 256-entry state array. BindKey and BindingsValid keep the chosen keys
 * bindable and distinct.
 */
#include "input/key_bindings.h"

#include <cstring>

#include "input/pad.h"
#include "world/world.h"

namespace {

// One row per bound index, in the order of the kBound* indices named beside the table.
struct BoundRow {
  int gameKey;
  int slot;
  int action;
};

constexpr BoundRow kBoundRows[kBoundKeyCount] = {
    {kKeyZ, kFirstPlayer, kActionShot},           // kBoundFirstShot
    {kKeyLeftShift, kFirstPlayer, kActionSkip},   // kBoundFirstSkip
    {kKeyS, kSecondPlayer, kActionShot},          // kBoundSecondShot
    {kKeyA, kSecondPlayer, kActionSkip},          // kBoundSecondSkip
};

// Moving and the menus' Enter and Escape are never taken away.
constexpr int kFixedKeys[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyJ, kKeyI, kKeyL,
                              kKeyK, kKeyEnter, kKeyNumpadEnter, kKeyEscape};

bool InRange(int bound) { return bound >= 0 && bound < kBoundKeyCount; }

}  // namespace

// Out of range gives -1 for the key and 0 for the slot and action.
int BoundGameKey(int bound) { return InRange(bound) ? kBoundRows[bound].gameKey : -1; }
int BoundSlot(int bound) { return InRange(bound) ? kBoundRows[bound].slot : 0; }
int BoundAction(int bound) { return InRange(bound) ? kBoundRows[bound].action : 0; }

bool KeyBindable(int key) {
  // Key 0 is refused, and so are the parked codes 240 and up, so a chosen key can never be
  // confused with a parked one.
  if (key <= 0 || key >= kParkedKeyBase) return false;
  for (int fixed : kFixedKeys) {
    if (key == fixed) return false;
  }
  return KeyName(key)[0] != '\0';
}

// The first loop wins, so a chosen key always arrives as its row's game key. For example, with C
// bound to the first shot, pressing C gives kKeyZ and pressing Z gives 240 + 0 = 240. With the
// default bindings, each key maps to itself.
int GameKeyOf(const KeyBindings& bindings, int key) {
  for (int b = 0; b < kBoundKeyCount; ++b) {
    if (bindings.keys[b] == key) return kBoundRows[b].gameKey;
  }
  for (int b = 0; b < kBoundKeyCount; ++b) {
    if (kBoundRows[b].gameKey == key) return kParkedKeyBase + b;
  }
  return key;
}

// For the same example, kKeyZ gives back C and 240 gives back kKeyZ.
int PressedKeyOf(const KeyBindings& bindings, int gameKey) {
  for (int b = 0; b < kBoundKeyCount; ++b) {
    if (kBoundRows[b].gameKey == gameKey) return bindings.keys[b];
    if (kParkedKeyBase + b == gameKey) return kBoundRows[b].gameKey;
  }
  return gameKey;
}

void TranslateKeys(const KeyBindings& bindings, uint8_t keys[256]) {
  uint8_t pressed[256];
  // The input is copied first because the same array is cleared and rewritten. Pressed keys at 240
  // and above are dropped.
  std::memcpy(pressed, keys, sizeof pressed);
  std::memset(keys, 0, 256);
  for (int k = 0; k < kParkedKeyBase; ++k) {
    if (pressed[k] != 0) keys[GameKeyOf(bindings, k) & 255] = 1;
  }
}

bool BindKey(KeyBindings& bindings, int bound, int key) {
  if (!InRange(bound) || !KeyBindable(key)) return false;
  for (int other = 0; other < kBoundKeyCount; ++other) {
    // Swaps instead of refusing: if the first shot holds Z and the second shot holds S, binding S
    // to the first shot gives Z to the second. With distinct keys at most one other index can hold
    // the key.
    if (other != bound && bindings.keys[other] == key) {
      bindings.keys[other] = bindings.keys[bound];
      break;
    }
  }
  bindings.keys[bound] = key;
  return true;
}

int PressedKeyFor(const KeyBindings& bindings, int slot, int action) {
  for (int b = 0; b < kBoundKeyCount; ++b) {
    if (kBoundRows[b].slot == slot && kBoundRows[b].action == action) return bindings.keys[b];
  }
  // Actions without a bound row, such as movement or pause, fall back to the slot's fixed key.
  return SlotKey(slot, action);
}

bool BindingsValid(const KeyBindings& bindings) {
  for (int b = 0; b < kBoundKeyCount; ++b) {
    if (!KeyBindable(bindings.keys[b])) return false;
    // Each pair of indices is compared only once.
    for (int other = 0; other < b; ++other) {
      if (bindings.keys[other] == bindings.keys[b]) return false;
    }
  }
  return true;
}
