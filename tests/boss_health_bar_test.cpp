// The boss's health bar: drawn only when the players asked for it, one bar a
// fighting boss, filled in proportion to the hit points left of those its stage
// gives it; and it changes nothing of the fight.
#include <gtest/gtest.h>

#include <vector>

#include "boss/health_bar.h"
#include "game/stage_frame.h"
#include "platform/platform.h"
#include "tests/boss_support.h"
#include "world/hash.h"

namespace {

std::vector<DrawCall> Boxes(const HeadlessPlatform& p) {
  std::vector<DrawCall> out;
  for (const DrawCall& call : p.draws()) {
    if (call.op == DrawOp::kBox) out.push_back(call);
  }
  return out;
}

// The filled parts' widths, one a bar, top to bottom.
std::vector<int> Fills(const std::vector<DrawCall>& boxes) {
  std::vector<int> out;
  for (size_t k = 0; k + 1 < boxes.size(); ++k) {
    // A bar: its frame, its empty inside, then its fill when there is any.
    if (boxes[k].fill || boxes[k].box[0] != kBossBarLeft) continue;
    const bool filled = k + 2 < boxes.size() && boxes[k + 2].fill &&
                        boxes[k + 2].box[1] == boxes[k + 1].box[1];
    out.push_back(filled ? boxes[k + 2].box[2] - boxes[k + 2].box[0] : 0);
  }
  return out;
}

constexpr int kInner = kBossBarRight - kBossBarLeft - 2;

TEST(BossHealthBar, DrawnOnlyWhenOnForEachFightingBossInProportion) {
  const struct {
    const char* rule;
    bool on;
    int32_t stage;
    BossState first, second;
    int32_t hp1, hp2;
    std::vector<int> fills;
  } cases[] = {
      {"off by default draws nothing", false, 0, kBossFighting, kBossFighting, 1000, 1000, {}},
      {"two full bosses of stage 0", true, 0, kBossFighting, kBossFighting, 1000, 1000,
       {kInner, kInner}},
      {"half of stage 0's 1000", true, 0, kBossFighting, kBossFighting, 500, 1000,
       {kInner / 2, kInner}},
      {"the extra boss's 2500, a fifth left", true, 6, kBossFighting, kBossAbsent, 500, 0,
       {kInner / 5}},
      {"hp 0 still fights with an empty bar", true, 0, kBossFighting, kBossFighting, 0, 1000,
       {0, kInner}},
      {"a defeated boss has no bar", true, 0, kBossDefeated, kBossFighting, -3, 250,
       {kInner / 4}},
      {"no fighting boss, no bar", true, 0, kBossDefeated, kBossAbsent, -1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    BossGame game;
    World& world = game.w();
    world.presentation.bossHealthBar = c.on;
    world.process.stageIndex = c.stage;
    PlaceTestBoss(world, 0, 500, 100, 14, c.hp1).state = c.first;
    PlaceTestBoss(world, 1, 500, 300, 14, c.hp2).state = c.second;
    game.p().ClearRecords();
    DrawBossHealthBars(world);
    const std::vector<DrawCall> boxes = Boxes(game.p());
    EXPECT_EQ(Fills(boxes), c.fills);
    if (!c.on) {
      EXPECT_TRUE(boxes.empty());
    }
    // The bars stack down from the top edge, each below the one before.
    int top = kBossBarTop;
    for (const DrawCall& box : boxes) {
      if (box.fill) continue;
      EXPECT_EQ(box.box[1], top);
      top = box.box[3] + kBossBarGap;
    }
  }
}

TEST(BossHealthBar, FillIsClampedToTheBar) {
  const struct {
    int hp, full, fill;
  } cases[] = {
      {1000, 1000, kInner}, {1500, 1000, kInner}, {-5, 1000, 0}, {1, 1000, kInner / 1000},
      {999, 1000, kInner * 999 / 1000}, {500, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.full));
    EXPECT_EQ(BossBarFill(c.hp, c.full), c.fill);
  }
}

// Two fights stepped alike, one showing the bar: the bar is over the field in
// that one only, and the worlds never part.
TEST(BossHealthBar, TheBossFrameDrawsItAndTheFightStaysTheSame) {
  BossGame shown, plain;
  shown.w().presentation.bossHealthBar = true;
  for (BossGame* game : {&shown, &plain}) {
    PlaceTestBoss(game->w(), 0, 500, 120, 14, 700);
    PlaceTestBoss(game->w(), 1, 500, 300, 14, 1000);
  }
  for (int frame = 0; frame < 90; ++frame) {
    for (BossGame* game : {&shown, &plain}) {
      game->p().ClearRecords();
      BossFrame(game->w());
    }
    ASSERT_EQ(HashWorld(shown.w()), HashWorld(plain.w())) << frame;
  }
  EXPECT_EQ(Fills(Boxes(shown.p())), (std::vector<int>{kInner * 7 / 10, kInner}));
  EXPECT_TRUE(Fills(Boxes(plain.p())).empty());
}

}  // namespace
