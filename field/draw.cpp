// Drawing the blocks of the window and their bullets, shaken with the field.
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
      double x = cell.left - stage.scrollX + shakeX;
      double y = cell.top - stage.scrollY + shakeY;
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
