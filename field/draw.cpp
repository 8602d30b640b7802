// Drawing the field: the scrolling background layers, the blocks of the window
// and their bullets, shaken with the field.
#include <cstdint>

#include "world/world.h"
#include "effect/effects.h"
#include "field/blocks.h"
#include "field/field.h"
#include "platform/platform.h"

namespace {

constexpr int kTurretFrameSteps = 10;
constexpr int kTurretFrames = 4;

}  // namespace

void DrawBlocks(World& world) {
  const StageState& stage = world.stage;
  const AssetHandles& assets = world.process.assets;
  int stageIndex = world.process.stageIndex;
  bool stageHasImages = stageIndex >= 0 && stageIndex < kStageNumbers;
  BlockWindow window = ActiveBlockWindow(world);
  for (int row = window.row0; row < window.row1; ++row) {
    for (int column = window.column0; column < window.column1; ++column) {
      const BlockCell& cell = stage.blocks[row][column];
      if (!cell.present) continue;
      const double x = cell.rect.left - stage.scrollX;
      const double y = cell.rect.top - stage.scrollY;
      if (cell.turretFlag == 1) {
        // The 32-pixel turret sits in the middle of its 40-pixel cell.
        int frame = (cell.counter % (kTurretFrameSteps * kTurretFrames)) / kTurretFrameSteps;
        const DrawPoint at = Shaken(world, x + 4, y + 4);
        world.platform->DrawImage(at.x, at.y, assets.turretImages[frame], true);
      } else if (stageHasImages && cell.graphic >= 0 && cell.graphic < 4) {
        const DrawPoint at = Shaken(world, x, y);
        world.platform->DrawImage(at.x, at.y, assets.blockImages[stageIndex][cell.graphic], true);
      }
    }
  }
}

void DrawBlockBullets(World& world) {
  const StageState& stage = world.stage;
  int32_t image = world.process.assets.blockBulletImage;
  BlockWindow window = ActiveBlockWindow(world);
  for (int row = window.row0; row < window.row1; ++row) {
    for (int column = window.column0; column < window.column1; ++column) {
      for (const BulletRecord& bullet : stage.blocks[row][column].bullets) {
        if (!bullet.active) continue;
        const DrawPoint at = Shaken(world, bullet.x - stage.scrollX, bullet.y - stage.scrollY);
        world.platform->DrawRotated(at.x, at.y, bullet.scale, bullet.drawAngle, image, true,
                                    false);
      }
    }
  }
}

// Each layer is a 640-pixel picture drawn twice side by side so that it wraps;
// the far layer moves 3 pixels a frame, the near one 6. C++'s remainder keeps
// the sign of the dividend, so (-3F) % 640 lies in -639 .. 0.
void DrawStageBackground(World& world) {
  const int32_t stage = world.process.stageIndex;
  if (stage < 0 || stage >= kStageNumbers) return;
  const int64_t frame = world.process.stageFrameCounter;
  const int32_t* layers = world.process.assets.stageBackgrounds[stage];
  Platform& platform = *world.platform;
  const int64_t speeds[2] = {3, 6};
  for (int layer = 0; layer < 2; ++layer) {
    const int64_t travelled = speeds[layer] * frame;
    platform.DrawImage(static_cast<float>(-travelled % 640), 0.0f, layers[layer], true);
    platform.DrawImage(static_cast<float>(640 - travelled % 640), 0.0f, layers[layer], true);
  }
}
