// The scene state machine: one step of the current scene per frame, then the
// frame's sound requests and the music.
#pragma once

#include <cstdint>

#include "world/world.h"

using SceneStep = void (*)(World&);

struct SceneEntry {
  SceneStep step;                  // null: the scene does nothing but the sound steps
  SceneStateNumber nextSameFrame;  // scene written right after the step, or kSceneNone
};

// The entry of a scene number; a number outside the table gets an empty entry.
SceneEntry SceneEntryFor(int32_t state);

void StepScene(World& world);
