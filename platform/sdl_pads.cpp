/*
 * Tracks joypads in a fixed number of player slots and turns each into one bit mask. HandleEvent
 * passes device arrivals and removals to Add and Remove, which open or close a pad as a mapped
 * game controller or a raw joystick. A slot keeps the GUID of the pad that left it, so ChooseSlot
 * can give that pad its old slot back. Read returns down, left, right and up in bits 0 to 3 and
 * buttons 1 to 12 in bits 4 to 15, from ReadController or ReadJoystick. LoadPadMappings adds
 * controller mappings, which decide whether later pads open as controllers.
 */
#include "platform/sdl_pads.h"

#include <cstdio>

namespace {

// Axes run from -32768 to 32767, so a stick counts as a direction past roughly half its travel.
constexpr int kStickThreshold = 16000;

int32_t DirectionBits(bool down, bool left, bool right, bool up) {
  // Up and right together give 8 | 4 = 12.
  return (down ? 1 : 0) | (left ? 2 : 0) | (right ? 4 : 0) | (up ? 8 : 0);
}

bool SameGuid(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b) {
  return SDL_memcmp(a.data, b.data, sizeof a.data) == 0;
}

}  // namespace

int LoadPadMappings(const char* path, std::string* error) {
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (file == nullptr) {
    *error = "no such file";
    return -1;
  }
  Sint64 size = SDL_RWsize(file);
  // The size is checked before SDL reads the file.
  if (size < 0 || size > kPadMappingsMaxBytes) {
    SDL_RWclose(file);
    *error = size < 0 ? "cannot be read" : "larger than 4 MiB";
    return -1;
  }
  // The 1 closes the file whatever the call returns; the result is the number of mappings added.
  int added = SDL_GameControllerAddMappingsFromRW(file, 1);
  if (added < 0) *error = SDL_GetError();
  return added;
}

SdlPads::~SdlPads() {
  for (Slot& slot : slots_) {
    if (slot.controller != nullptr) SDL_GameControllerClose(slot.controller);
    if (slot.joystick != nullptr) SDL_JoystickClose(slot.joystick);
  }
}

void SdlPads::OpenConnected() {
  // Opens the pads present at start. Add skips an instance already in a slot, so a device-added
  // event for one of them does nothing.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
}

bool SdlPads::HandleEvent(const SDL_Event& event) {
  // Joystick events come for every pad, mapped or not; the controller events
  // that SDL sends beside them for mapped pads add nothing.
  switch (event.type) {
    // Additions carry a device index and removals an instance id, matching what Add and Remove
    // take.
    case SDL_JOYDEVICEADDED: Add(event.jdevice.which); return true;
    case SDL_JOYDEVICEREMOVED: Remove(event.jdevice.which); return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: return true;
    default: return false;
  }
}

// The slot its own pad left, else the lowest empty one; -1 when both are taken.
int SdlPads::ChooseSlot(SDL_JoystickGUID guid) const {
  for (int k = 0; k < kPadSlotCount; ++k) {
    // If the pads of slots 1 and 2 are both unplugged, the second pad, plugged back first, still
    // returns to slot 2.
    if (slots_[k].id < 0 && slots_[k].lost && SameGuid(slots_[k].lostGuid, guid)) return k;
  }
  for (int k = 0; k < kPadSlotCount; ++k) {
    if (slots_[k].id < 0) return k;
  }
  return -1;
}

void SdlPads::Add(int deviceIndex) {
  // The instance id stays the same while the pad is connected, unlike the device index.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Slot& slot : slots_) {
    if (slot.id == id) return;
  }
  int k = ChooseSlot(SDL_JoystickGetDeviceGUID(deviceIndex));
  if (k < 0) return;   // a third pad waits unopened
  Slot& slot = slots_[k];
  // A pad SDL has a mapping for opens as a controller with named buttons; any other opens as a raw
  // joystick.
  if (SDL_IsGameController(deviceIndex)) {
    slot.controller = SDL_GameControllerOpen(deviceIndex);
  } else {
    slot.joystick = SDL_JoystickOpen(deviceIndex);
  }
  if (slot.controller == nullptr && slot.joystick == nullptr) {
    std::fprintf(stderr, "velmora: cannot open joypad %d: %s\n", deviceIndex, SDL_GetError());
    // On failure the slot stays empty and keeps any lost GUID.
    return;
  }
  slot.id = id;
  slot.lost = false;
}

void SdlPads::Remove(SDL_JoystickID id) {
  for (Slot& slot : slots_) {
    if (slot.id != id) continue;
    SDL_Joystick* joystick = slot.controller != nullptr
                                 ? SDL_GameControllerGetJoystick(slot.controller)
                                 : slot.joystick;
    // The GUID must be read while the pad is still open.
    slot.lostGuid = SDL_JoystickGetGUID(joystick);
    slot.lost = true;
    if (slot.controller != nullptr) SDL_GameControllerClose(slot.controller);
    if (slot.joystick != nullptr) SDL_JoystickClose(slot.joystick);
    slot.controller = nullptr;
    slot.joystick = nullptr;
    slot.id = -1;
  }
}

int32_t SdlPads::Read(int pad) {
  // Pads are numbered from 1; an empty slot or a bad number reads as no input.
  if (pad < 1 || pad > kPadSlotCount) return 0;
  const Slot& slot = slots_[pad - 1];
  if (slot.controller != nullptr) return ReadController(slot.controller);
  if (slot.joystick != nullptr) return ReadJoystick(slot.joystick);
  return 0;
}

int SdlPads::Count() const {
  int count = 0;
  for (const Slot& slot : slots_) count += slot.id >= 0;
  return count;
}

int32_t SdlPads::ReadController(SDL_GameController* controller) {
  auto button = [controller](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(controller, b) != 0;
  };
  Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  // Stick and D-pad are ORed, so either one gives the direction.
  int32_t mask = DirectionBits(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickThreshold,
                               button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickThreshold,
                               button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickThreshold,
                               button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickThreshold);
  // Buttons 1 to 12 in bits 4 to 15, so that button 7 (the default pause) is start.
  static constexpr SDL_GameControllerButton kButtons[12] = {
      SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,
      SDL_CONTROLLER_BUTTON_X,           SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_START,       SDL_CONTROLLER_BUTTON_BACK,
      SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
      SDL_CONTROLLER_BUTTON_GUIDE,       SDL_CONTROLLER_BUTTON_MISC1,
  };
  // A is button 1 in bit 4, and start, the seventh, sets bit 10; A with D-pad left gives 16 | 2 =
  // 18.
  for (int i = 0; i < 12; ++i) {
    if (button(kButtons[i])) mask |= 1 << (4 + i);
  }
  return mask;
}

// A pad without a mapping: the first hat, or else the first two axes, for the
// directions; buttons 1 to 12 as the pad numbers them.
int32_t SdlPads::ReadJoystick(SDL_Joystick* joystick) {
  int32_t mask = 0;
  if (SDL_JoystickNumHats(joystick) > 0) {
    // The hat's SDL_HAT bits are turned into booleans for DirectionBits.
    Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    mask = DirectionBits(hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT,
                         hat & SDL_HAT_UP);
  }
  if (SDL_JoystickNumAxes(joystick) >= 2) {
    Sint16 x = SDL_JoystickGetAxis(joystick, 0);
    Sint16 y = SDL_JoystickGetAxis(joystick, 1);
    // Axis 0 is taken as horizontal and axis 1 as vertical, with positive values counting as down;
    // the result is ORed with the hat.
    mask |= DirectionBits(y > kStickThreshold, x < -kStickThreshold, x > kStickThreshold,
                          y < -kStickThreshold);
  }
  int buttons = SDL_JoystickNumButtons(joystick);
  // Pads with fewer than 12 buttons leave the higher bits clear.
  for (int i = 0; i < 12 && i < buttons; ++i) {
    if (SDL_JoystickGetButton(joystick, i)) mask |= 1 << (4 + i);
  }
  return mask;
}
