/*
 * Draws one framed bar per fighting boss, stacked downward from the top edge, with its red fill in
 * proportion to the boss's hit points against the stage's starting hit points. DrawBossHealthBars
 * only reads the world and gets each width from BossBarFill.
 */
#include "boss/health_bar.h"

#include "boss/boss.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

// The frame takes one pixel on each side, so the inner width is 620 - 20 - 2 = 598.
constexpr int kInnerWidth = kBossBarRight - kBossBarLeft - 2;
constexpr uint32_t kFrameColor = MakeColor(250, 232, 190);
constexpr uint32_t kEmptyColor = MakeColor(40, 24, 32);
constexpr uint32_t kFillColor = MakeColor(230, 60, 70);

}  // namespace

int BossBarFill(int hp, int full) {
  if (full <= 0 || hp <= 0) return 0;
  if (hp >= full) return kInnerWidth;
  // For example, 500 of 1000 hp gives 500 * 598 / 1000 = 299. The long long keeps the product from
  // overflowing int.
  return static_cast<int>(static_cast<long long>(hp) * kInnerWidth / full);
}

void DrawBossHealthBars(World& world) {
  if (!world.presentation.bossHealthBar) return;
  Platform& platform = *world.platform;
  const int full = BossStartingHp(world.process.stageIndex);
  int top = kBossBarTop;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  for (const BossRecord& boss : world.run.bosses) {
    if (boss.state != kBossFighting) continue;
    const int bottom = top + kBossBarHeight;
    platform.DrawBox(kBossBarLeft, top, kBossBarRight, bottom, kFrameColor, false);
    platform.DrawBox(kBossBarLeft + 1, top + 1, kBossBarRight - 1, bottom - 1, kEmptyColor, true);
    const int fill = BossBarFill(boss.hp, full);
    if (fill > 0) {
      platform.DrawBox(kBossBarLeft + 1, top + 1, kBossBarLeft + 1 + fill, bottom - 1, kFillColor,
                       true);
    }
    // Bosses that are not fighting take no row, so the bars that remain close up.
    top = bottom + kBossBarGap;
  }
}
