// The scrolling field: stage events, block behaviours, shots against blocks,
// block bullets, and drawing.
#pragma once

struct World;

// The window of block cells that acts this frame (upper ends exclusive).
struct BlockWindow {
  int column0, column1;
  int row0, row1;
};
BlockWindow ActiveBlockWindow(const World& world);

// One field step: stage events, the blocks of the window, then the clock and scroll.
void StepField(World& world);
// Sets the scroll speed from the events due at the current clock.
void ApplyStageEvents(World& world);
// The block part of the field step: behaviours, rectangles, shots against blocks,
// destroyed blocks, block bullets.
void StepFieldBlocks(World& world);
// The stage's two background layers, scrolled by the frames since the stage loaded.
void DrawStageBackground(World& world);
void DrawBlocks(World& world);
void DrawBlockBullets(World& world);
// Every turret bullet in flight vanishes, in a spark where it is on screen: the
// field stands still while a boss fights, so a bullet left over would hang there.
void ClearBlockBullets(World& world);
