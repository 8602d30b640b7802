// The two input slots: keyboard hold counters, joypad hold counters with the
// slot's keys merged in, the button maps and the one query every reader uses.
#pragma once

#include <cstdint>

struct World;

// Reads the keyboard once and updates the key hold counters.
void PollKeyboard(World& world, const uint8_t keys[256]);
// Updates slot (0 or 1) from its joypad's bit mask, then merges the slot's keys.
void PollJoypad(World& world, int slot, int32_t mask);
// The hold counter of a slot and counter index; -1 (with a debug line) when the
// index is outside 0 .. 15.
int32_t CheckStatePad(World& world, int slot, int32_t index);
// The hold counter of an action through the slot's button map.
int32_t CheckAction(World& world, int slot, int action);
// True when slot 0's or slot 1's action reads exactly 1 (pressed this frame).
bool EitherSlotPressed(World& world, int action);
// The keyboard key a slot's action is merged from (slot 0 or 1, action 0 .. 8).
int SlotKey(int slot, int action);
// Default button map for both slots and the key-configuration working copy.
void ResetButtonMap(World& world);
