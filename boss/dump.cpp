// The bosses section of the state dump. Free bullet slots are left out: their
// fields mean nothing.
#include "world/json_writer.h"
#include "world/world.h"
#include "bullet/bullet.h"
#include "boss/boss.h"

namespace {


// Writes the header fields, then only the occupied slots. Each bullet carries its slot index k, so
// the gaps left by freed slots still show in the dump.
void DumpGroup(JsonWriter& json, const BossShotGroup& group) {
  json.BeginObject();
  json.Int("state", group.header.state);
  json.Int("counter", group.header.counter);
  json.Int("duration", group.header.duration);
  json.Int("doneFlag", group.header.doneFlag);
  json.Int("kind", group.header.kind);
  json.BeginArray("bullets");
  for (int k = 0; k < kBossBulletCount; ++k) {
    if (group.slots[k].active != 0) DumpBulletRecord(json, group.slots[k], k);
  }
  json.EndArray();
  json.EndObject();
}

// Every field is written whatever the boss's state, with the groups following in array order.
void DumpBoss(JsonWriter& json, const BossRecord& boss) {
  json.BeginObject();
  json.Int("state", boss.state);
  json.Int("phase", boss.phase);
  json.Int("contactHarmful", boss.contactHarmful);
  json.Int("brightness", boss.brightness);
  json.Int("counter", boss.counter);
  json.Int("hp", boss.hp);
  json.Int("drawScale", boss.drawScale);
  json.Int("animationFrame", boss.animationFrame);
  json.Int("slotNumber", boss.slotNumber);
  json.Int("character", boss.character);
  json.Double("moveAngle", boss.moveAngle);
  json.Double("drawAngle", boss.drawAngle);
  json.Double("moveSpeed", boss.moveSpeed);
  json.Int("turn", boss.turn);
  json.Double("x", boss.x);
  json.Double("y", boss.y);
  json.Double("vx", boss.vx);
  json.Double("vy", boss.vy);
  json.Double("left", boss.left);
  json.Double("top", boss.top);
  json.Double("right", boss.right);
  json.Double("bottom", boss.bottom);
  json.Double("width", boss.width);
  json.Double("height", boss.height);
  json.Int("scratchInt", boss.scratchInt);
  json.Double("scratchReal", boss.scratchReal);
  json.BeginArray("groups");
  for (const BossShotGroup& group : boss.groups) DumpGroup(json, group);
  json.EndArray();
  json.EndObject();
}

}  // namespace

// Writes one entry per boss slot, in the order of world.run.bosses, so an entry's position in
// "BossSlots" is its slot index. The run-wide shared mode follows the array, inside the same
// "bosses" object.
void DumpBosses(JsonWriter& json, const World& world) {
  json.BeginObject("bosses");
  json.BeginArray("BossSlots");
  for (const BossRecord& boss : world.run.bosses) DumpBoss(json, boss);
  json.EndArray();
  json.Int("SharedBossMode", world.run.sharedBossMode);
  json.EndObject();
}
