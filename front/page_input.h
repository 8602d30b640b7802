// The input of the screens that live outside the world (the main menu's second
// page, the online screens): this pass's keys and joypads beside the last
// pass's, so that a press is read without touching the world's hold counters.
// The world is only read, for the players' button maps.
#pragma once

#include <cstdint>

struct World;

struct PageInput {
  uint8_t keys[256] = {};
  uint8_t lastKeys[256] = {};
  int32_t pads[2] = {};
  int32_t lastPads[2] = {};
};

// The next pass: what was read becomes the last pass's.
void NextPageInput(PageInput& input, const uint8_t keys[256], const int32_t pads[2]);
// Starts afresh with everything held now counted as held before, so that a key
// still down from the screen before presses nothing here.
void HoldPageInput(PageInput& input, const uint8_t keys[256], const int32_t pads[2]);

// Down now and up in the last pass.
bool KeyPressed(const PageInput& input, int key);
bool KeyHeld(const PageInput& input, int key);
// Either player's action pressed on its joypad, through the button map.
bool PadActionPressed(const World& world, const PageInput& input, int action);
// Either player's action pressed by its key or its joypad.
bool ActionPressed(const World& world, const PageInput& input, int action);
