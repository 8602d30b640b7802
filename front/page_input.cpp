/*
 * Keeps two passes of keyboard and joypad state, so that a press is read as an up-to-down change.
 * NextPageInput shifts the current pass into the last before copying in the new one. HoldPageInput
 * does that twice, leaving both passes equal, so that anything already down reads as held, not
 * pressed.
 */
#include "front/page_input.h"

#include <cstring>

#include "input/key_bindings.h"
#include "input/pad.h"
#include "world/world.h"

void NextPageInput(PageInput& input, const uint8_t keys[256], const int32_t pads[2]) {
  std::memcpy(input.lastKeys, input.keys, sizeof input.keys);
  std::memcpy(input.lastPads, input.pads, sizeof input.pads);
  std::memcpy(input.keys, keys, sizeof input.keys);
  std::memcpy(input.pads, pads, sizeof input.pads);
}

void HoldPageInput(PageInput& input, const uint8_t keys[256], const int32_t pads[2]) {
  NextPageInput(input, keys, pads);
  NextPageInput(input, keys, pads);
}

bool KeyPressed(const PageInput& input, int key) {
  // Masking keeps any key number inside the 256-entry arrays.
  const int k = key & 255;
  return input.keys[k] != 0 && input.lastKeys[k] == 0;
}

bool KeyHeld(const PageInput& input, int key) { return input.keys[key & 255] != 0; }

bool PadActionPressed(const World& world, const PageInput& input, int action) {
  for (int slot = 0; slot < kPadSlots; ++slot) {
    const int32_t bit = world.process.buttonMap[slot][action];
    // A map entry from a bad configuration file names no button.
    if (static_cast<uint32_t>(bit) >= static_cast<uint32_t>(kPadCounters)) continue;
    // Pressed means the bit is set in this pass and clear in the last.
    if (((input.pads[slot] >> bit) & 1) != 0 && ((input.lastPads[slot] >> bit) & 1) == 0) {
      return true;
    }
  }
  return false;
}

bool ActionPressed(const World& world, const PageInput& input, int action) {
  for (int slot = 0; slot < kPadSlots; ++slot) {
    // Each slot's key for the action is checked before either joypad.
    if (KeyPressed(input, PressedKeyFor(world.presentation.keys, slot, action))) return true;
  }
  return PadActionPressed(world, input, action);
}
