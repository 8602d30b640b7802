#include "platform/sdl/pads.h"

#include <cstdio>
#include <vector>

#include "platform/file_open.h"

namespace {

constexpr int kStickThreshold = 16000;

int32_t DirectionBits(bool down, bool left, bool right, bool up) {
  return (down ? 1 : 0) | (left ? 2 : 0) | (right ? 4 : 0) | (up ? 8 : 0);
}

// A mapped button's bit in the joypad mask: the direction pad in bits 0 to 3,
// buttons 1 to 12 in bits 4 to 15, so that button 7 (the default pause) is start.
int32_t ControllerButtonBit(int button) {
  static constexpr SDL_GameControllerButton kBits[16] = {
      SDL_CONTROLLER_BUTTON_DPAD_DOWN,   SDL_CONTROLLER_BUTTON_DPAD_LEFT,
      SDL_CONTROLLER_BUTTON_DPAD_RIGHT,  SDL_CONTROLLER_BUTTON_DPAD_UP,
      SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,
      SDL_CONTROLLER_BUTTON_X,           SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_START,       SDL_CONTROLLER_BUTTON_BACK,
      SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
      SDL_CONTROLLER_BUTTON_GUIDE,       SDL_CONTROLLER_BUTTON_MISC1,
  };
  for (int bit = 0; bit < 16; ++bit) {
    if (kBits[bit] == button) return int32_t{1} << bit;
  }
  return 0;
}

// A raw pad's button: buttons 1 to 12 as the pad numbers them.
int32_t JoystickButtonBit(int button) { return button >= 0 && button < 12 ? 1 << (4 + button) : 0; }

bool SameGuid(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b) {
  return SDL_memcmp(a.data, b.data, sizeof a.data) == 0;
}

}  // namespace

int LoadPadMappings(const char* path, std::string* error) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    *error = "no such file";
    return -1;
  }
  // Read in pieces, never past the bound.
  std::vector<char> text;
  char piece[1 << 16];
  size_t got = 0;
  bool large = false;
  while (!large && (got = std::fread(piece, 1, sizeof piece, file)) > 0) {
    large = text.size() + got > static_cast<size_t>(kPadMappingsMaxBytes);
    if (!large) text.insert(text.end(), piece, piece + got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || large) {
    *error = failed ? "cannot be read" : "larger than 4 MiB";
    return -1;
  }
  int added = SDL_GameControllerAddMappingsFromRW(
      SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1);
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
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
}

bool SdlPads::HandleEvent(const SDL_Event& event) {
  // Joystick events come for every pad, mapped or not; the controller events
  // that SDL sends beside them for mapped pads add nothing.
  switch (event.type) {
    case SDL_JOYDEVICEADDED: Add(event.jdevice.which); return true;
    case SDL_JOYDEVICEREMOVED: Remove(event.jdevice.which); return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: return true;
    case SDL_CONTROLLERBUTTONDOWN:
      Latch(event.cbutton.which, false, ControllerButtonBit(event.cbutton.button));
      return true;
    case SDL_JOYBUTTONDOWN:
      Latch(event.jbutton.which, true, JoystickButtonBit(event.jbutton.button));
      return true;
    default: return false;
  }
}

// The slot its own pad left, else the lowest empty one; -1 when both are taken.
int SdlPads::ChooseSlot(SDL_JoystickGUID guid) const {
  for (int k = 0; k < kPadSlotCount; ++k) {
    if (slots_[k].id < 0 && slots_[k].lost && SameGuid(slots_[k].lostGuid, guid)) return k;
  }
  for (int k = 0; k < kPadSlotCount; ++k) {
    if (slots_[k].id < 0) return k;
  }
  return -1;
}

void SdlPads::Add(int deviceIndex) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Slot& slot : slots_) {
    if (slot.id == id) return;
  }
  int k = ChooseSlot(SDL_JoystickGetDeviceGUID(deviceIndex));
  if (k < 0) return;   // a third pad waits unopened
  Slot& slot = slots_[k];
  if (SDL_IsGameController(deviceIndex)) {
    slot.controller = SDL_GameControllerOpen(deviceIndex);
  } else {
    slot.joystick = SDL_JoystickOpen(deviceIndex);
  }
  if (slot.controller == nullptr && slot.joystick == nullptr) {
    std::fprintf(stderr, "velmora: cannot open joypad %d: %s\n", deviceIndex, SDL_GetError());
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
  if (pad < 1 || pad > kPadSlotCount) return 0;
  const Slot& slot = slots_[pad - 1];
  int32_t mask = 0;
  if (slot.controller != nullptr) mask = ReadController(slot.controller);
  if (slot.joystick != nullptr) mask = ReadJoystick(slot.joystick);
  return latch_.TakePad(pad, mask);
}

// A press between two samples, kept for the slot of the pad it came from: the
// controller's events for a mapped pad, the joystick's for a raw one.
void SdlPads::Latch(SDL_JoystickID id, bool raw, int32_t bits) {
  for (int k = 0; k < kPadSlotCount; ++k) {
    const Slot& slot = slots_[k];
    if (slot.id == id && (slot.joystick != nullptr) == raw) latch_.PadDown(k + 1, bits);
  }
}

const char* ControllerButtonName(int index) {
  // By counter index, from 4, in the order of ControllerButtonBit.
  static constexpr const char* kNames[12] = {
      "A", "B", "X", "Y", "LB", "RB", "Start", "Back", "Left Stick", "Right Stick", "Guide",
      "Misc",
  };
  return index >= 4 && index < 16 ? kNames[index - 4] : nullptr;
}

const char* SdlPads::ButtonName(int pad, int index) const {
  if (pad < 1 || pad > kPadSlotCount) return nullptr;
  const Slot& slot = slots_[pad - 1];
  if (slot.id < 0 || slot.controller == nullptr) return nullptr;
  return ControllerButtonName(index);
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
  int32_t mask = DirectionBits(y > kStickThreshold, x < -kStickThreshold, x > kStickThreshold,
                               y < -kStickThreshold);
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    if (button(static_cast<SDL_GameControllerButton>(b))) mask |= ControllerButtonBit(b);
  }
  return mask;
}

// A pad without a mapping: the first hat, or else the first two axes, for the
// directions; buttons 1 to 12 as the pad numbers them.
int32_t SdlPads::ReadJoystick(SDL_Joystick* joystick) {
  int32_t mask = 0;
  if (SDL_JoystickNumHats(joystick) > 0) {
    Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    mask = DirectionBits(hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT,
                         hat & SDL_HAT_UP);
  }
  if (SDL_JoystickNumAxes(joystick) >= 2) {
    Sint16 x = SDL_JoystickGetAxis(joystick, 0);
    Sint16 y = SDL_JoystickGetAxis(joystick, 1);
    mask |= DirectionBits(y > kStickThreshold, x < -kStickThreshold, x > kStickThreshold,
                          y < -kStickThreshold);
  }
  int buttons = SDL_JoystickNumButtons(joystick);
  for (int i = 0; i < 12 && i < buttons; ++i) {
    if (SDL_JoystickGetButton(joystick, i)) mask |= JoystickButtonBit(i);
  }
  return mask;
}
