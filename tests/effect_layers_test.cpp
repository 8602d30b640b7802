// Effects in the painter's order of a whole play-field frame: each kind is drawn
// once, at its place among the characters, enemies, items, blocks and status band.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/draw_order.h"
#include "effect/effects.h"
#include "player/player.h"
#include "tests/test_support.h"

namespace {

constexpr int32_t kEffectHandle = 1000;  // + kind
constexpr int32_t kEnemyHandle = 2000;
constexpr int32_t kEnemyBulletHandle = 2100;
constexpr int32_t kItemHandle = 2200;
constexpr int32_t kStatusHandle = 2300;

// Back to front: the kinds drawn before the enemies, between the bosses and the
// items, between the blocks and the status band, and over everything.
const std::vector<int> kBeforeEnemies = {8, 12, 5, 4, 26, 9};
const std::vector<int> kAfterBosses = {20, 21, 10, 27, 11, 13, 14, 16, 15,
                                       17, 18, 22, 23, 24, 25, 28, 29, 30};
const std::vector<int> kOverBlocks = {32, 33, 19};
const std::vector<int> kOverStatus = {0, 1, 2, 3, 6, 7, 31};

// One of everything, each with a handle of its own.
void FillTheField(World& w) {
  InitPlayerForRun(w.run.players[0], kFirstPlayer, 150);
  for (int kind = 0; kind < kEffectKindCount; ++kind) {
    w.process.assets.effectImages[kind] = kEffectHandle + kind;
    EffectRecord* e =
        SpawnEffect(w, {.kind = static_cast<EffectKind>(kind), .group = kind / 10,
                        .frame = kind % 10, .blend = kBlendAdd, .amount = 100, .lifetime = 50});
    ASSERT_NE(e, nullptr);
    e->x = 10 * kind;
  }
  w.process.assets.enemyImages[0] = kEnemyHandle;
  EnemyRecord& enemy = w.run.enemies[0];
  enemy.active = 1;
  enemy.drawScale = 1;
  w.process.assets.enemyBulletImages[0] = kEnemyBulletHandle;
  enemy.shotGroup.slots[0].active = 1;
  enemy.shotGroup.slots[0].scale = 1;
  for (int i = 0; i < 6; ++i) w.process.assets.itemImages[i] = kItemHandle;
  w.run.items[0].active = 1;
  for (int32_t& level : w.process.assets.statusImages[0].level) level = kStatusHandle;
}

// Where in the frame each handle was first drawn.
int PlaceOf(const std::vector<DrawCall>& draws, int32_t handle) {
  auto it = std::find_if(draws.begin(), draws.end(),
                         [handle](const DrawCall& call) { return call.handle == handle; });
  return it == draws.end() ? -1 : static_cast<int>(it - draws.begin());
}

TEST(EffectLayers, EveryKindIsDrawnOnceAtItsPlaceInThePaintersOrder) {
  TestGame game;
  World& w = game.w();
  FillTheField(w);
  DrawPlayField(w);
  const std::vector<DrawCall>& draws = game.p().draws();
  for (int kind = 0; kind < kEffectKindCount; ++kind) {
    EXPECT_EQ(std::count_if(draws.begin(), draws.end(),
                            [kind](const DrawCall& c) { return c.handle == kEffectHandle + kind; }),
              1)
        << "kind " << kind;
  }
  // The whole back-to-front list with the other drawers as landmarks.
  std::vector<int32_t> expected;
  for (int kind : kBeforeEnemies) expected.push_back(kEffectHandle + kind);
  expected.push_back(kEnemyHandle);
  expected.push_back(kEnemyBulletHandle);
  for (int kind : kAfterBosses) expected.push_back(kEffectHandle + kind);
  expected.push_back(kItemHandle);
  for (int kind : kOverBlocks) expected.push_back(kEffectHandle + kind);
  expected.push_back(kStatusHandle);
  for (int kind : kOverStatus) expected.push_back(kEffectHandle + kind);
  ASSERT_EQ(expected.size(), static_cast<size_t>(kEffectKindCount) + 4);
  for (size_t i = 1; i < expected.size(); ++i) {
    int before = PlaceOf(draws, expected[i - 1]);
    int after = PlaceOf(draws, expected[i]);
    ASSERT_GE(before, 0) << expected[i - 1];
    EXPECT_LT(before, after) << expected[i - 1] << " should come before " << expected[i];
  }
  // The life-up sparkle (31) covers everything.
  EXPECT_EQ(PlaceOf(draws, kEffectHandle + 31), static_cast<int>(draws.size()) - 1);
}

TEST(EffectLayers, FieldDrawersShakeAndTheStatusBandDoesNot) {
  TestGame game;
  World& w = game.w();
  FillTheField(w);
  DrawPlayField(w);
  std::vector<DrawCall> still = game.p().draws();
  game.p().ClearRecords();
  w.run.shake.shakeX = 3;
  w.run.shake.shakeY = -4;
  DrawPlayField(w);
  const std::vector<DrawCall>& shaken = game.p().draws();
  ASSERT_EQ(still.size(), shaken.size());
  for (int32_t handle : {kEffectHandle + 0, kEffectHandle + 19, kEnemyHandle, kEnemyBulletHandle,
                         kItemHandle}) {
    int i = PlaceOf(still, handle);
    EXPECT_EQ(shaken[i].x, still[i].x + 3) << handle;
    EXPECT_EQ(shaken[i].y, still[i].y - 4) << handle;
  }
  int status = PlaceOf(still, kStatusHandle);
  EXPECT_EQ(shaken[status].x, still[status].x);
  EXPECT_EQ(shaken[status].y, still[status].y);
}

}  // namespace
