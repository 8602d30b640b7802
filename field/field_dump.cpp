// The field's section of the state dump: what scrolls, what is scheduled, and the
// blocks that are acting now.
#include "world/json_writer.h"
#include "world/world.h"
#include "bullet/bullet.h"
#include "field/blocks.h"
#include "field/field.h"

void DumpField(JsonWriter& json, const World& world) {
  const StageState& stage = world.stage;
  json.BeginObject("field");
  json.Double("ScrollX", stage.scrollX);
  json.Double("ScrollY", stage.scrollY);
  json.Double("ScrollVX", stage.scrollVX);
  json.Double("ScrollVY", stage.scrollVY);
  json.Int("MapWidth", stage.mapWidth);
  json.Int("MapRows", stage.mapRows);
  json.BeginArray("events");
  // Every slot of the event list is written, unused ones with active 0 included, so the array
  // always has the list's full length.
  for (const StageEvent& event : stage.events) {
    json.BeginObject();
    json.Int("active", event.active);
    json.Int("frame", event.frame);
    json.Double("scrollVX", event.scrollVX);
    json.Double("scrollVY", event.scrollVY);
    json.EndObject();
  }
  json.EndArray();
  // Derived from the current scroll exactly as the field step and drawing derive it, so the dump
  // lists the cells those would visit now.
  BlockWindow window = ActiveBlockWindow(world);
  json.BeginObject("window");
  json.Int("column0", window.column0);
  json.Int("column1", window.column1);
  json.Int("row0", window.row0);
  json.Int("row1", window.row1);
  json.EndObject();
  // Cells of the window that hold a block or still have bullets in flight.
  json.BeginArray("blocks");
  for (int row = window.row0; row < window.row1; ++row) {
    for (int column = window.column0; column < window.column1; ++column) {
      const BlockCell& cell = stage.blocks[row][column];
      int bullets = 0;
      // A block whose present flag is 0 still appears while its turret bullets fly, because those
      // bullets outlive the block.
      for (const BulletRecord& bullet : cell.bullets) bullets += bullet.active ? 1 : 0;
      if (!cell.present && bullets == 0) continue;
      json.BeginObject();
      json.Int("row", row);
      json.Int("column", column);
      json.Int("present", cell.present);
      json.Int("behaviour", cell.behaviour);
      json.Int("hitPoints", cell.hitPoints);
      json.Int("counter", cell.counter);
      json.Double("x", cell.x);
      json.Double("y", cell.y);
      json.Double("top", cell.top);
      json.Double("bottom", cell.bottom);
      json.BeginArray("bullets");
      // The slot index goes with each bullet, so gaps left by inactive slots can be seen, for
      // example bullets 0 and 3 with 1 and 2 free.
      for (int k = 0; k < kEnemyBulletCount; ++k) {
        if (cell.bullets[k].active) DumpBulletRecord(json, cell.bullets[k], k);
      }
      json.EndArray();
      json.EndObject();
    }
  }
  json.EndArray();
  json.EndObject();
}
