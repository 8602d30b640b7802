// A simple pilot for one character: it keeps away from what is coming by looking
// a few frames ahead along each of the nine ways to move, lines up with the
// nearest enemy or item, and taps the shot button at a steady rate.
#pragma once

#include <cstdint>

struct World;

struct PilotKeys {
  int left, up, right, down, shot;  // keyboard codes of the character's slot
};

struct PilotSettings {
  int tapPeriod = 6;        // frames between shot presses (10 a second)
  int lookAhead = 24;       // frames the pilot looks ahead at enemies and bullets
  int blockLookAhead = 40;  // and at blocks
};

// Sets the keys of one character (slot 0 or 1) for this frame into keys[256].
void FlyCharacter(const World& world, int slot, const PilotSettings& settings, int64_t frame,
                  uint8_t keys[256]);
