// The stage load of the field: scroll, clock and length, events, block grid.
#include "field/stage_files.h"

#include <cstring>

#include "app/world.h"

int StageLengthFor(int stageIndex) {
  if (stageIndex == 5) return 1500;
  if (stageIndex == 6) return 1300;
  return 8500;
}

void LoadStageField(World& world) {
  StageState& stage = world.stage;
  stage.scrollX = 0.0;
  stage.scrollY = 0.0;
  // The field scrolls right one pixel a frame until an event says otherwise.
  stage.scrollVX = 1.0;
  stage.scrollVY = 0.0;
  stage.stageClock = 1;
  world.process.stageFrameCounter = 0;
  stage.stageBrightness = 255;
  stage.stageLength = StageLengthFor(world.process.stageIndex);
  std::memset(stage.events, 0, sizeof stage.events);
  ReadStageControl(world);
  std::memset(stage.blocks, 0, sizeof stage.blocks);
  ReadStageMap(world);
}
