// The stage-play section of the state dump: the stage clock and scroll, both
// characters with their shots, special, options and trails, the companion, and every
// hostile bullet in flight. Free slots are left out: their fields mean nothing.
#include <string>

#include "world/json_writer.h"
#include "game/stage_frame.h"
#include "world/world.h"
#include "bullet/bullet.h"

namespace {

// Writes one shot as an object. The slot index is written only when it is 0 or more: the special
// passes -1 because it is a single record, not an entry of a shot array.
void DumpShot(JsonWriter& json, const char* key, const ShotRecord& shot, int slot) {
  json.BeginObject(key);
  if (slot >= 0) json.Int("slot", slot);
  json.Int("active", shot.active);
  json.Int("damage", shot.damage);
  json.Int("age", shot.age);
  json.Int("image", shot.image);
  json.Int("blend", shot.blend);
  json.Int("blendAmount", shot.blendAmount);
  json.Int("attached", shot.attached);
  json.Double("scale", shot.scale);
  json.Double("angle", shot.angle);
  json.Double("drawAngle", shot.drawAngle);
  json.Double("polarSpeed", shot.polarSpeed);
  json.Double("x", shot.x);
  json.Double("y", shot.y);
  json.Double("vx", shot.vx);
  json.Double("vy", shot.vy);
  json.Double("left", shot.left);
  json.Double("top", shot.top);
  json.Double("right", shot.right);
  json.Double("bottom", shot.bottom);
  json.Double("hitWidth", shot.hitWidth);
  json.Double("hitHeight", shot.hitHeight);
  json.EndObject();
}

// N is deduced from the array passed in, so the loop covers every slot of either shot array. Only
// slots with a nonzero active field are written, each tagged with its index so gaps stay visible.
// For example, if slots 0 and 3 are active, the array holds two objects with slot 0 and slot 3.
template <int N>
void DumpActiveShots(JsonWriter& json, const char* key, const ShotRecord (&shots)[N]) {
  json.BeginArray(key);
  for (int k = 0; k < N; ++k) {
    if (shots[k].active != 0) DumpShot(json, nullptr, shots[k], k);
  }
  json.EndArray();
}

// Options are written whatever their active value; the loop in DumpPlayer does not filter them.
void DumpOption(JsonWriter& json, const OptionRecord& option) {
  json.BeginObject();
  json.Int("active", option.active);
  json.Int("glideCounter", option.glideCounter);
  json.Int("image", option.image);
  json.Double("scale", option.scale);
  json.Double("drawAngle", option.drawAngle);
  json.Double("x", option.x);
  json.Double("y", option.y);
  json.Double("vx", option.vx);
  json.Double("vy", option.vy);
  json.EndObject();
}

// Writes the player's scalar fields, then its active main shots, the special, every option and the
// active option shots, all inside one object.
void DumpPlayer(JsonWriter& json, const PlayerRecord& p) {
  json.BeginObject();
  json.Int("state", p.state);
  json.Int("stateTimer", p.stateTimer);
  json.Int("blinkTimer", p.blinkTimer);
  json.Int("power", p.power);
  json.Int("lives", p.lives);
  json.Int("chargeGauge", p.chargeGauge);
  json.Int("animationFrame", p.animationFrame);
  json.Int("formation", p.formation);
  json.Int("continues", p.continues);
  json.Int("playerNumber", p.playerNumber);
  json.Double("drawScale", p.drawScale);
  json.Double("drawAngle", p.drawAngle);
  json.Double("speed", p.speed);
  json.Double("left", p.left);
  json.Double("top", p.top);
  json.Double("right", p.right);
  json.Double("bottom", p.bottom);
  json.Double("hitWidth", p.hitWidth);
  json.Double("hitHeight", p.hitHeight);
  json.Double("x", p.x);
  json.Double("y", p.y);
  json.Double("vx", p.vx);
  json.Double("vy", p.vy);
  DumpActiveShots(json, "mainShots", p.mainShots);
  // The special is written even when inactive; its active field tells a reader whether the rest
  // means anything.
  DumpShot(json, "special", p.special, -1);
  json.BeginArray("options");
  for (const OptionRecord& option : p.options) DumpOption(json, option);
  json.EndArray();
  DumpActiveShots(json, "optionShots", p.optionShots);
  json.EndObject();
}

// Entry 0 is the newest position; the trailing options read entries by speed.
void DumpTrail(JsonWriter& json, const PositionTrail& trail) {
  json.BeginObject();
  json.BeginArray("x");
  for (double x : trail.x) json.Double(nullptr, x);
  json.EndArray();
  json.BeginArray("y");
  for (double y : trail.y) json.Double(nullptr, y);
  json.EndArray();
  json.EndObject();
}

// The companion is always written under its own key, whether active or not.
void DumpCompanion(JsonWriter& json, const CompanionRecord& c) {
  json.BeginObject("companion");
  json.Int("active", c.active);
  json.Int("counter", c.counter);
  json.Int("animationFrame", c.animationFrame);
  json.Int("state", c.state);
  json.Int("drawScale", c.drawScale);
  json.Int("blend", c.blend);
  json.Int("blendAmount", c.blendAmount);
  json.Double("drawAngle", c.drawAngle);
  json.Double("x", c.x);
  json.Double("y", c.y);
  json.EndObject();
}

// owner names the group: "enemy", "boss" or "block"; a and b locate it.
void DumpBullet(JsonWriter& json, const char* owner, int a, int b, int slot,
                const BulletRecord& bullet) {
  json.BeginObject();
  json.String("owner", owner);
  json.Int("owner1", a);
  json.Int("owner2", b);
  DumpBulletRecord(json, bullet, slot, "bullet");
  json.EndObject();
}

// Only enemies whose shot-group header has a nonzero state are listed. Each entry keeps the pool
// index e, so it can be matched to the enemy's bullets below.
void DumpEnemyShotGroups(JsonWriter& json, const World& world) {
  json.BeginArray("enemyShotGroups");
  for (int e = 0; e < kEnemyPoolSize; ++e) {
    const ShotGroupHeader& header = world.run.enemies[e].shotGroup.header;
    if (header.state == 0) continue;
    json.BeginObject();
    json.Int("enemy", e);
    json.Int("state", header.state);
    json.Int("counter", header.counter);
    json.Int("kind", header.kind);
    json.EndObject();
  }
  json.EndArray();
}

// Enemy bullets by (enemy, 0), boss bullets by (boss, group), block bullets by
// (row, column); block bullets are in field coordinates.
void DumpHostileBullets(JsonWriter& json, const World& world) {
  // All three bullet sources go into one array, told apart by owner. owner1 and owner2 hold the
  // location and slot holds the index inside it. For example, an active slot 5 of boss 1's group 2
  // comes out as owner "boss", owner1 1, owner2 2.
  json.BeginArray("hostileBullets");
  for (int e = 0; e < kEnemyPoolSize; ++e) {
    const auto& slots = world.run.enemies[e].shotGroup.slots;
    for (int k = 0; k < kEnemyBulletCount; ++k) {
      if (slots[k].active != 0) DumpBullet(json, "enemy", e, 0, k, slots[k]);
    }
  }
  for (int b = 0; b < kBossSlotCount; ++b) {
    for (int g = 0; g < kBossGroupCount; ++g) {
      const auto& slots = world.run.bosses[b].groups[g].slots;
      for (int k = 0; k < kBossBulletCount; ++k) {
        if (slots[k].active != 0) DumpBullet(json, "boss", b, g, k, slots[k]);
      }
    }
  }
  // Every cell up to kMapRowsMax rows is scanned, whatever the loaded stage's own row count. Block
  // cells use the same bullet count as an enemy group.
  for (int row = 0; row < kMapRowsMax; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const auto& slots = world.stage.blocks[row][column].bullets;
      for (int k = 0; k < kEnemyBulletCount; ++k) {
        if (slots[k].active != 0) DumpBullet(json, "block", row, column, k, slots[k]);
      }
    }
  }
  json.EndArray();
}

}  // namespace

// Opens no object of its own, so the caller must have one open for these keys. The world is only
// read here. Players and trails are written for every record in their arrays, including an absent
// second player.
void DumpStagePlay(JsonWriter& json, World& world) {
  const StageState& stage = world.stage;
  json.Int("StageClock", stage.stageClock);
  json.Int("StageLength", stage.stageLength);
  json.Double("ScrollX", stage.scrollX);
  json.Double("ScrollY", stage.scrollY);
  json.BeginArray("players");
  for (const PlayerRecord& player : world.run.players) DumpPlayer(json, player);
  json.EndArray();
  json.BeginArray("trails");
  for (const PositionTrail& trail : world.run.trails) DumpTrail(json, trail);
  json.EndArray();
  DumpCompanion(json, world.run.companion);
  DumpEnemyShotGroups(json, world);
  DumpHostileBullets(json, world);
}
