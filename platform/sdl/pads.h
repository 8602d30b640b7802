// The two joypad slots of the SDL backend. A pad SDL knows (a game controller,
// from SDL's own list, gamecontrollerdb.txt or SDL_GAMECONTROLLERCONFIG) reads
// through its mapping; any other joystick reads raw: its first hat or first two
// axes for the directions, its buttons in their own order. A new pad takes the
// slot its own pad left, else the lowest free one; an unplugged pad leaves its
// slot empty, so the other player never moves.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/sdl/input_latch.h"

constexpr int kPadSlotCount = 2;
// gamecontrollerdb.txt files larger than this are refused unread.
constexpr long kPadMappingsMaxBytes = 4L * 1024 * 1024;

// Adds the mappings of a gamecontrollerdb.txt; the number added, or -1 with a
// reason (missing, too large, or no line SDL could read).
int LoadPadMappings(const char* path, std::string* error);

// The name a standard pad prints on the button of counter index 4 .. 15 ("A",
// "Start"); null outside them.
const char* ControllerButtonName(int index);

class SdlPads {
 public:
  SdlPads() = default;
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Opens every pad connected now, in SDL's order.
  void OpenConnected();
  // Joystick arrivals, departures and button presses; true when the event was one.
  bool HandleEvent(const SDL_Event& event);
  // Bits 0-3 down, left, right, up; 4-15 buttons 1-12, with the buttons pressed
  // since the last read. 0 for an empty slot.
  int32_t Read(int pad);
  // Slots holding a pad.
  int Count() const;
  // The button's name on pad 1 or 2 when SDL knows the pad; null for a raw
  // joystick or an empty slot, whose buttons have only numbers.
  const char* ButtonName(int pad, int index) const;

 private:
  struct Slot {
    SDL_JoystickID id = -1;                 // -1: empty
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;       // raw, when SDL has no mapping
    SDL_JoystickGUID lostGuid = {};         // the pad that left this slot
    bool lost = false;
  };
  void Add(int deviceIndex);
  void Remove(SDL_JoystickID id);
  int ChooseSlot(SDL_JoystickGUID guid) const;
  void Latch(SDL_JoystickID id, bool raw, int32_t bits);
  static int32_t ReadController(SDL_GameController* controller);
  static int32_t ReadJoystick(SDL_Joystick* joystick);

  Slot slots_[kPadSlotCount];
  InputLatch latch_;   // only its joypad half
};
