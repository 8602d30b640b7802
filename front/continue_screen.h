// The continue question shown when a character has lost its last life and the
// run may go on (kSceneContinueStage and kSceneContinueBoss).
#pragma once

#include <cstdint>

#include "world/world.h"

// Frames before a "no" may leave the screen: a guard against a choice made by
// accident in the first moment.
constexpr int32_t kContinueNoDelay = 64;

// Input of one frame; returnState is kSceneStagePlay or kSceneBossFight.
void StepContinue(World& world, SceneStateNumber returnState);
void DrawContinue(World& world);
