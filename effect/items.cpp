// Items: dropped by dying enemies, drifting left at two pixels a frame until a
// character touches them or they leave the screen. The pool is kept for the whole
// program, so an item in flight at a stage's end waits for the next stage.
#include "effect/items.h"

#include "world/world.h"
#include "effect/effects.h"
#include "platform/platform.h"

namespace {

constexpr double kItemSize = 30.0;
constexpr int kItemKinds = 3;
constexpr double kRingTurn = kPi / 60;  // one turn every 120 frames

bool InBounds(const ItemRecord& item) {
  return item.x >= -50 && item.x < 690 && item.y >= -50 && item.y < 530;
}

int FindFreeItemSlot(const World& world) {
  return LowestFreeSlot(world.run.items);
}

}  // namespace

void DropItem(World& world, const EnemyRecord& enemy) {
  if (enemy.itemKind == kItemNone) return;
  int slot = FindFreeItemSlot(world);
  // A full pool loses the drop.
  if (slot < 0) return;
  ItemRecord& item = world.run.items[slot];
  item = ItemRecord{};
  item.active = 1;
  item.age = 0;
  item.kind = enemy.itemKind;
  item.drawScale = 1;
  item.drawAngle = 0.0;
  item.x = enemy.x;
  item.y = enemy.y;
  item.vx = -2.0;
  item.vy = 0.0;
  item.hitWidth = kItemSize;
  item.hitHeight = kItemSize;
  item.rect = CentredRect(item.x, item.y, kItemSize, kItemSize);
}

void MoveItems(World& world) {
  for (ItemRecord& item : world.run.items) {
    if (!item.active) continue;
    item.x += item.vx;
    item.y += item.vy;
    if (!InBounds(item)) item.active = 0;
    item.age += 1;
  }
}

void MoveItemRects(World& world) {
  for (ItemRecord& item : world.run.items) {
    if (!item.active) continue;
    MoveRect(item.rect, item.vx, item.vy);
  }
}

void DrawItems(World& world) {
  Platform& platform = *world.platform;
  const int32_t* images = world.process.assets.itemImages;
  for (const ItemRecord& item : world.run.items) {
    // Only the three kinds have pictures; the reader admits no others.
    if (!item.active || item.kind < 0 || item.kind >= kItemKinds) continue;
    const DrawPoint at = Shaken(world, item.x, item.y);
    platform.DrawRotated(at.x, at.y, item.drawScale, item.drawAngle, images[item.kind * 2], true,
                         false);
    platform.DrawRotated(at.x, at.y, item.drawScale, (item.age % 120) * kRingTurn,
                         images[item.kind * 2 + 1], true, false);
  }
}
