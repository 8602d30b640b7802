// The field step's frame: events first, the blocks, then the clock and scroll.
#include "world/world.h"
#include "field/field.h"

void ApplyStageEvents(World& world) {
  StageState& stage = world.stage;
  // A later entry with the same frame wins.
  for (const StageEvent& event : stage.events) {
    if (event.active && event.frame == stage.stageClock) {
      stage.scrollVX = event.scrollVX;
      stage.scrollVY = event.scrollVY;
    }
  }
}

void StepField(World& world) {
  ApplyStageEvents(world);
  StepFieldBlocks(world);
  StageState& stage = world.stage;
  stage.stageClock += 1;
  stage.scrollX += stage.scrollVX;
  stage.scrollY += stage.scrollVY;
}
