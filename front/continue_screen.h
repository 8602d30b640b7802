// The continue question shown when a character has lost its last life and the
// run may go on (states 43 and 44).
#pragma once

#include <cstdint>

struct World;

// Frames before a "no" may leave the screen: a guard against a choice made by
// accident in the first moment.
constexpr int32_t kContinueNoDelay = 64;

// Input of one frame; returnState is 20 or 24.
void StepContinue(World& world, int32_t returnState);
void DrawContinue(World& world);
