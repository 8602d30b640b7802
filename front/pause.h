// Pause, continue and game over.
#pragma once

#include "world/world.h"

// Enters the pause scene when the first player's pause button reads 1, keeping a
// copy of the frame just drawn to show behind the pause menu.
void CheckPause(World& world, SceneStateNumber pauseState);
// One frame of the pause menu (kScenePauseStage and kScenePauseBoss); resumeState
// is kSceneStagePlay or kSceneBossFight.
void StepPause(World& world, SceneStateNumber resumeState);
// One frame of the game-over screen (kSceneGameOver).
void StepGameOver(World& world);
