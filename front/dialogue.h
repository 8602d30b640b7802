// Dialogue scenes: a script of rows revealed one full-width character a frame
// over the scrolling stage background, paged with shot, fast-forwarded with skip.
#pragma once

#include <cstdint>

#include "world/world.h"

// Reads "dat/adv/<stage>_<number>.str" into the dialogue script and restarts the
// scene's frame counter and fade. A missing file leaves an empty script.
void LoadDialogue(World& world, int32_t stage, int32_t number);
// One frame of the scene; nextState follows when the end marker is reached.
void PlayDialogue(World& world, SceneStateNumber nextState, int32_t number);
