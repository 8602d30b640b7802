// The blocks of the window: behaviours (turrets and pillars), shots against
// blocks, destroyed blocks and the blocks' own bullets.
#include "field/blocks.h"

#include <iterator>

#include "world/aiming.h"
#include "world/exact_math.h"
#include "world/world.h"
#include "bullet/bullet.h"
#include "bullet/bullet_flight.h"
#include "effect/effects.h"
#include "field/field.h"
#include "world/sound_requests.h"

namespace {

// A player shot, moved into field coordinates, against a block's rectangle.
bool ShotMeetsRect(const ShotRecord& shot, double scrollX, double scrollY, const Rect& r) {
  return RectsOverlap(MovedRect(shot.rect, scrollX, scrollY), r);
}

// One row a behaviour number; entries 4-9 are empty and no map character names them.
constexpr BlockRoutine kBlockBehaviourTable[] = {
    nullptr,            // 0 none
    TurretStep,         // 1 turret
    FallingPillarStep,  // 2 falling pillar
    RisingPillarStep,   // 3 rising pillar
    nullptr,            // 4
    nullptr,            // 5
    nullptr,            // 6
    nullptr,            // 7
    nullptr,            // 8
    nullptr,            // 9
};
static_assert(std::size(kBlockBehaviourTable) == kBlockBehaviourCount);

// Calls visit(cell) for each cell of the window, row by row, left to right.
template <typename Visit>
void ForEachWindowCell(World& world, Visit visit) {
  BlockWindow window = ActiveBlockWindow(world);
  for (int row = window.row0; row < window.row1; ++row) {
    for (int column = window.column0; column < window.column1; ++column) {
      visit(world.stage.blocks[row][column]);
    }
  }
}

void PillarStep(World& world, BlockCell& cell, double speed, bool sounds) {
  if (cell.counter == kPillarStart) {
    cell.vy = speed;
    if (sounds) RequestSound(world, kSoundPillarRumble);
  }
  if (cell.counter >= kPillarStart && cell.counter < kPillarStop) {
    // The dust stays where the pillar started.
    SpawnDustEffect(world, cell.centreX - world.stage.scrollX, cell.centreY - world.stage.scrollY);
  }
  if (cell.counter == kPillarStop) {
    cell.vy = 0.0;
    if (sounds) RequestSound(world, kSoundPillarThud);
  }
}

// A shot that meets a block: breakable ones lose the shot's damage and sound.
void HitBlockWithShot(World& world, BlockCell& cell, ShotRecord& shot) {
  if (cell.destructible) {
    cell.hitPoints -= shot.damage;
    RequestSound(world, kSoundBlockDamage);
  }
  shot.active = 0;
  SpawnHitSpark(world, shot.x, shot.y);
}

void ShotsHitBlock(World& world, BlockCell& cell) {
  double sx = world.stage.scrollX;
  double sy = world.stage.scrollY;
  PlayerRecord& first = world.run.players[kFirstPlayer];
  PlayerRecord& second = world.run.players[kSecondPlayer];
  auto meets = [&](const ShotRecord& shot) {
    return shot.active > 0 &&
           ShotMeetsRect(shot, sx, sy, cell.rect);
  };
  // Slot by slot, in this order; only the second character's main shots can be
  // anchors, which pass solid walls but not breakable ones.
  struct Tested {
    ShotRecord* shot;
    bool mayBeAnchor;
  };
  for (int k = 0; k < kMainShotCount; ++k) {
    const Tested order[] = {{&first.mainShots[k], false},
                            {&first.optionShots[k], false},
                            {&second.mainShots[k], true},
                            {&second.optionShots[k], false}};
    for (const Tested& tested : order) {
      ShotRecord& shot = *tested.shot;
      if (!meets(shot)) continue;
      if (!cell.destructible && tested.mayBeAnchor && shot.attached) continue;
      HitBlockWithShot(world, cell, shot);
    }
  }
  static_assert(kMainShotCount == kOptionShotsTestedByField);
  if (!cell.destructible) return;
  // Specials pass solid walls, and wear breakable ones on every frame they overlap.
  for (PlayerRecord* player : {&first, &second}) {
    if (!meets(player->special)) continue;
    cell.hitPoints -= player->special.damage;
    RequestSound(world, kSoundBlockDamage);
  }
}

void RemoveDestroyedBlock(World& world, BlockCell& cell) {
  cell.present = 0;
  double x = cell.x - world.stage.scrollX;
  double y = cell.y - world.stage.scrollY;
  if (cell.turretFlag == 1) {
    SpawnEnemyDeathEffect(world, x, y);
    RequestSound(world, kSoundEnemyDeath);
  } else {
    SpawnDebrisEffect(world, x, y);
    RequestSound(world, kSoundWallBreak);
  }
}

}  // namespace

BlockWindow ActiveBlockWindow(const World& world) {
  const StageState& stage = world.stage;
  BlockWindow window;
  // Truncation towards zero, as the cast does; the window reaches two cells back.
  window.column0 = static_cast<int>(stage.scrollX / kCellSize - 2);
  window.column1 = static_cast<int>((stage.scrollX + 700) / kCellSize);
  window.row0 = static_cast<int>(stage.scrollY / kCellSize - 2);
  window.row1 = static_cast<int>((stage.scrollY + 500) / kCellSize);
  if (window.column0 < 0) window.column0 = 0;
  if (window.column1 > stage.mapWidth) window.column1 = stage.mapWidth;
  if (window.row0 < 0) window.row0 = 0;
  if (window.row1 > stage.mapRows) window.row1 = stage.mapRows;
  // The readers keep the map inside the grid; a world from elsewhere may not.
  if (window.column1 > kMapColumns) window.column1 = kMapColumns;
  if (window.row1 > kMapRowsMax) window.row1 = kMapRowsMax;
  return window;
}

BlockRoutine BlockBehaviourRoutine(int32_t behaviour) {
  if (behaviour < 0 || behaviour >= kBlockBehaviourCount) return nullptr;
  return kBlockBehaviourTable[behaviour];
}

void TurretStep(World& world, BlockCell& cell) {
  // The counter has not yet counted this step: the first step in the window fires.
  if (cell.counter % kTurretPeriod != 0) return;
  // Aimed at the field position of the target; drawn unturned.
  const double angle = TargetPlayerInField(world, cell.x, cell.y);
  SpawnBullet(cell.bullets, {.x = cell.x + 20, .y = cell.y + 20, .angle = angle, .amount = 255,
                             .w = 16.0, .h = 16.0, .window = 300, .drawAngle = 0.0,
                             .vx = 5 * ExactCos(angle), .vy = 5 * ExactSin(angle)});
}

void FallingPillarStep(World& world, BlockCell& cell) { PillarStep(world, cell, 5.0 / 6.0, true); }

void RisingPillarStep(World& world, BlockCell& cell) { PillarStep(world, cell, -5.0 / 6.0, false); }

void ShotsHitBlocks(World& world) {
  ForEachWindowCell(world, [&](BlockCell& cell) {
    if (cell.present) ShotsHitBlock(world, cell);
  });
}

void StepFieldBlocks(World& world) {
  ForEachWindowCell(world, [&](BlockCell& cell) {
    if (!cell.present) return;
    BlockRoutine routine = BlockBehaviourRoutine(cell.behaviour);
    if (routine != nullptr) routine(world, cell);
    cell.counter += 1;
    cell.x += cell.vx;
    cell.y += cell.vy;
  });
  ForEachWindowCell(world, [](BlockCell& cell) {
    if (!cell.present) return;
    MoveRect(cell.rect, cell.vx, cell.vy);
  });
  ShotsHitBlocks(world);
  ForEachWindowCell(world, [&](BlockCell& cell) {
    if (cell.present && cell.hitPoints <= 0) RemoveDestroyedBlock(world, cell);
  });
  // Bullets outlive their block, so every cell of the window moves its own; their
  // bounds are around the scroll, in field coordinates.
  const StageState& stage = world.stage;
  ForEachWindowCell(world, [&](BlockCell& cell) {
    MoveBullets<kTurretBullets>(cell.bullets, stage.scrollX, stage.scrollY);
  });
  ForEachWindowCell(world,
                    [](BlockCell& cell) { MoveBulletRects<kTurretBullets>(cell.bullets); });
}

void ClearBlockBullets(World& world) {
  StageState& stage = world.stage;
  for (auto& row : stage.blocks) {
    for (BlockCell& cell : row) {
      for (BulletRecord& bullet : cell.bullets) {
        if (bullet.active == 0) continue;
        bullet.active = 0;
        const double x = bullet.x - stage.scrollX;
        const double y = bullet.y - stage.scrollY;
        if (x >= 0 && x < 640 && y >= 0 && y < 480) {  // on screen
          SpawnSparkEffect(world, x, y);
        }
      }
    }
  }
}
