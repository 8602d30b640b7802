// Drawing the field: the scrolling background layers, the blocks of the window
// and their bullets, shaken with the field.
#include <cstdint>

#include "world/world.h"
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
  double shakeX = world.run.shake.shakeX;
  double shakeY = world.run.shake.shakeY;
  BlockWindow window = ActiveBlockWindow(world);
  for (int row = window.row0; row < window.row1; ++row) {
    for (int column = window.column0; column < window.column1; ++column) {
      const BlockCell& cell = stage.blocks[row][column];
      if (!cell.present) continue;
      double x = cell.rect.left - stage.scrollX + shakeX;
      double y = cell.rect.top - stage.scrollY + shakeY;
      if (cell.turretFlag == 1) {
        // The 32-pixel turret sits in the middle of its 40-pixel cell.
        int frame = (cell.counter % (kTurretFrameSteps * kTurretFrames)) / kTurretFrameSteps;
        world.platform->DrawImage(static_cast<float>(x + 4), static_cast<float>(y + 4),
                                  assets.turretImages[frame], true);
      } else if (stageHasImages && cell.graphic >= 0 && cell.graphic < 4) {
        world.platform->DrawImage(static_cast<float>(x), static_cast<float>(y),
                                  assets.blockImages[stageIndex][cell.graphic], true);
      }
    }
  }
}

void DrawBlockBullets(World& world) {
  const StageState& stage = world.stage;
  int32_t image = world.process.assets.blockBulletImage;
  double shakeX = world.run.shake.shakeX;
  double shakeY = world.run.shake.shakeY;
  BlockWindow window = ActiveBlockWindow(world);
  for (int row = window.row0; row < window.row1; ++row) {
    for (int column = window.column0; column < window.column1; ++column) {
      for (const BulletRecord& bullet : stage.blocks[row][column].bullets) {
        if (!bullet.active) continue;
        world.platform->DrawRotated(static_cast<float>(bullet.x - stage.scrollX + shakeX),
                                    static_cast<float>(bullet.y - stage.scrollY + shakeY),
                                    bullet.scale, bullet.drawAngle, image, true, false);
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
