// The blocks of the stage field: their behaviour table, the shots that hit them,
// their destruction and their bullets. The window and the field step are in field.h.
#pragma once

#include "world/records.h"

struct World;

constexpr double kCellSize = 40.0;
constexpr double kPillarLength = 240.0;
// The graphic of an empty cell.
constexpr int kEmptyGraphic = 19;

// Block behaviour numbers; the table has room for kBlockBehaviourCount.
enum BlockBehaviour : int32_t {
  kBlockStill = 0,
  kBlockTurret = 1,
  kBlockFallingPillar = 2,
  kBlockRisingPillar = 3,
};
constexpr int kBlockBehaviourCount = 10;

// A pillar waits this many window steps, then moves until the second one.
constexpr int kPillarStart = 60;
constexpr int kPillarStop = 300;
// A turret fires on every multiple of this many window steps.
constexpr int kTurretPeriod = 180;

using BlockRoutine = void (*)(World& world, BlockCell& cell);
// The routine of a behaviour number, or nullptr for an empty entry or a number
// outside the table.
BlockRoutine BlockBehaviourRoutine(int32_t behaviour);

void TurretStep(World& world, BlockCell& cell);
void FallingPillarStep(World& world, BlockCell& cell);
void RisingPillarStep(World& world, BlockCell& cell);

// The player's shots and specials of this frame against the blocks of the window.
void ShotsHitBlocks(World& world);
