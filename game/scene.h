// The scene state machine: one step of the current scene per frame, then the
// frame's sound requests and the music.
#pragma once

#include <cstdint>

struct World;

using SceneStep = void (*)(World&);

struct SceneEntry {
  SceneStep step;         // null: the state does nothing but the sound steps
  int32_t nextSameFrame;  // state written right after the step, or -1
};

// The entry of a scene number; a number outside the table gets an empty entry.
SceneEntry SceneEntryFor(int32_t state);

void StepScene(World& world);
