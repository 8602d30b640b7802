// The world the frame benchmarks start from: two players at the start of a run,
// in the scene being measured, with a stage that never ends.
#pragma once

#include "game/stage_frame.h"
#include "world/world.h"
#include "input/pad.h"

inline WorldPtr MakeBenchWorld(Platform* platform, int32_t scene) {
  WorldPtr world = MakeWorld(platform);
  World& w = *world;
  ResetButtonMap(w);
  w.process.playerCount = 2;
  w.process.stageIndex = 0;
  w.process.sceneState = scene;
  PrepareRun(w);
  w.stage.stageClock = 1;
  w.stage.stageLength = 1 << 30;
  return world;
}
