// The one way a bullet is written into a state dump, whoever owns it.
#include "world/json_writer.h"
#include "bullet/bullet.h"

// Writes one object under key; slot is the caller's index of this record in its pool. Integer
// fields go through Int and real ones through Double, in a fixed order.
void DumpBulletRecord(JsonWriter& json, const BulletRecord& b, int slot, const char* key) {
  json.BeginObject(key);
  json.Int("slot", slot);
  json.Int("age", b.age);
  json.Int("imageSet", b.imageSet);
  json.Int("colour", b.colour);
  json.Int("mode", b.mode);
  // The blend mode is written as its integer value.
  json.Int("blend", b.blend);
  json.Int("blendAmount", b.blendAmount);
  json.Int("removalWindow", b.removalWindow);
  json.Int("turn", b.turn);
  json.Double("angle", b.angle);
  json.Double("drawAngle", b.drawAngle);
  json.Double("speed", b.speed);
  json.Double("scale", b.scale);
  json.Double("x", b.x);
  json.Double("y", b.y);
  json.Double("vx", b.vx);
  json.Double("vy", b.vy);
  json.Double("left", b.left);
  json.Double("top", b.top);
  json.Double("right", b.right);
  json.Double("bottom", b.bottom);
  json.Double("hitWidth", b.hitWidth);
  json.Double("hitHeight", b.hitHeight);
  // The emitter values are dumped as SpawnBullet copied them from the shot.
  json.Int("emitterInt", b.emitterInt);
  json.Double("emitterReal", b.emitterReal);
  json.EndObject();
}
