// Hold counters: 0 up, 1 pressed this frame, above 1 held since an earlier frame.
#include "input/pad.h"

#include "world/world.h"
#include "platform/keycodes.h"
#include "platform/platform.h"

namespace {

// Per action, the counter index each slot's button map starts with.
constexpr int32_t kDefaultButtonMap[kActionCount] = {1, 3, 2, 0, 0, 4, 5, 10, 6};

struct KeyMerge {
  int action;
  int key;
};

// Merge order of each slot's keys.
constexpr KeyMerge kSlotKeys[kPadSlots][kActionCount] = {
    {{kActionLeft, kKeyLeft}, {kActionUp, kKeyUp}, {kActionRight, kKeyRight},
     {kActionDown, kKeyDown}, {kActionShot, kKeyZ}, {kActionSpare4, kKeySpace},
     {kActionSkip, kKeyLeftShift}, {kActionPause, kKeyEscape}, {kActionSpare6, kKeyX}},
    {{kActionLeft, kKeyJ}, {kActionUp, kKeyI}, {kActionRight, kKeyL}, {kActionDown, kKeyK},
     {kActionShot, kKeyS}, {kActionSpare4, kKeyW}, {kActionSkip, kKeyA},
     {kActionPause, kKeyQ}, {kActionSpare6, kKeyD}},
};

}  // namespace

void PollKeyboard(World& world, const uint8_t keys[256]) {
  int32_t* counts = world.process.keyHoldCount;
  // Each key counts up while held and drops to 0 on release; only the first kKeyCount keys are
  // read.
  for (int k = 0; k < kKeyCount; ++k) counts[k] = keys[k] ? counts[k] + 1 : 0;
}

void PollJoypad(World& world, int slot, int32_t mask) {
  int32_t* counters = world.process.padState[slot];
  for (int i = 0; i < kPadCounters; ++i) {
    // Bit i of the mask drives counter i.
    counters[i] = (mask >> i) & 1 ? counters[i] + 1 : 0;
  }
  // Each of the slot's keys raises the counter its action is mapped to. For example, a button
  // counter at 0 with its key at 1 becomes 1, which reads as pressed this frame.
  for (const KeyMerge& merge : kSlotKeys[slot]) {
    int32_t index = world.process.buttonMap[slot][merge.action];
    // A map entry from a bad configuration file must not reach outside the slot.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kPadCounters)) continue;
    // This reads whatever PollKeyboard last wrote, so the keyboard must be polled first in a frame
    // for the merge to see that frame's keys.
    int32_t held = world.process.keyHoldCount[merge.key];
    if (held > counters[index]) counters[index] = held;
  }
}

int32_t CheckStatePad(World& world, int slot, int32_t index) {
  // The unsigned casts reject negative values with the same comparison.
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kPadCounters) ||
      static_cast<uint32_t>(slot) >= static_cast<uint32_t>(kPadSlots)) {
    world.platform->DebugPrint("CheckStatePadに渡した値が不正です\n");
    // Callers that test for == 1 read this as not pressed.
    return -1;
  }
  return world.process.padState[slot][index];
}

int32_t CheckAction(World& world, int slot, int action) {
  return CheckStatePad(world, slot, world.process.buttonMap[slot][action]);
}

bool EitherSlotPressed(World& world, int action) {
  // Slot 0 first: its query runs (and reports a bad map entry) before slot 1's.
  if (CheckAction(world, kFirstPlayer, action) == 1) return true;
  return CheckAction(world, kSecondPlayer, action) == 1;
}

int SlotKey(int slot, int action) {
  for (const KeyMerge& merge : kSlotKeys[slot]) {
    if (merge.action == action) return merge.key;
  }
  // 0 when the slot has no key for the action.
  return 0;
}

void ResetButtonMap(World& world) {
  for (int slot = 0; slot < kPadSlots; ++slot) {
    for (int a = 0; a < kActionCount; ++a) world.process.buttonMap[slot][a] = kDefaultButtonMap[a];
  }
  // The working copy holds shot, skip and pause for slot 0 at 0..2 and for slot 1 at 3..5.
  int32_t* edit = world.process.keyConfigEdit;
  edit[0] = edit[3] = kDefaultButtonMap[kActionShot];
  edit[1] = edit[4] = kDefaultButtonMap[kActionSkip];
  edit[2] = edit[5] = kDefaultButtonMap[kActionPause];
}
