#include "input/menu_keys.h"

#include "input/pad.h"
#include "platform/keycodes.h"
#include "world/world.h"

bool EnterPressed(const World& world) {
  const int32_t* held = world.process.keyHoldCount;
  if (held[kKeyLeftAlt] > 0 || held[kKeyRightAlt] > 0) return false;
  return held[kKeyEnter] == 1 || held[kKeyNumpadEnter] == 1;
}

bool EscapePressed(const World& world) { return world.process.keyHoldCount[kKeyEscape] == 1; }

bool ConfirmPressed(World& world) {
  // The buttons first: their query reports a bad map entry as it always has.
  const bool shot = EitherSlotPressed(world, kActionShot);
  return shot || EnterPressed(world);
}
