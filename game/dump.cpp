#include "game/dump.h"

#include <cstdio>
#include <type_traits>

#include "field/field.h"
#include "platform/file_open.h"
#include "platform/platform.h"
#include "world/hash.h"
#include "world/record_json.h"
#include "world/world.h"

namespace {

// Which slots of a pool the dump shows: those in use, and of the enemies also
// the dead ones whose bullets still fly; wave rows with a time, dialogue lines
// with text, sound slots asked for this frame.
struct DumpShows {
  bool operator()(const BulletRecord& bullet) const { return InUse(bullet); }
  bool operator()(const EffectRecord& effect) const { return InUse(effect); }
  bool operator()(const EffectSequence& sequence) const { return InUse(sequence); }
  bool operator()(const ItemRecord& item) const { return InUse(item); }
  bool operator()(const ShotRecord& shot) const { return shot.active != 0; }
  bool operator()(const EnemyRecord& enemy) const {
    return enemy.active != 0 || enemy.shotGroup.header.state != kShotGroupIdle;
  }
  bool operator()(const WaveRow& row) const { return row.time != 0; }
  bool operator()(const DialogueLine& line) const { return line.name[0] != 0 || line.text[0] != 0; }
  bool operator()(const SoundRequest& request) const { return request.requested != 0; }
  template <typename Record>
  bool operator()(const Record&) const {
    return true;
  }
};

using DumpWriter = RecordWriter<DumpShows>;

// The cells of the window that hold a block or still have bullets in flight,
// with their place in the grid.
void DumpWindowBlocks(JsonWriter& json, DumpWriter& out, const World& world) {
  const BlockWindow window = ActiveBlockWindow(world);
  json.BeginObject("window");
  json.Int("column0", window.column0);
  json.Int("column1", window.column1);
  json.Int("row0", window.row0);
  json.Int("row1", window.row1);
  json.EndObject();
  json.BeginArray("blocks");
  for (int row = window.row0; row < window.row1; ++row) {
    for (int column = window.column0; column < window.column1; ++column) {
      const BlockCell& cell = world.stage.blocks[row][column];
      bool flying = false;
      for (const BulletRecord& bullet : cell.bullets) flying |= InUse(bullet);
      if (!cell.present && !flying) continue;
      json.BeginObject();
      json.Int("row", row);
      json.Int("column", column);
      out.Fields(cell);
      json.EndObject();
    }
  }
  json.EndArray();
}

void DumpStage(JsonWriter& json, DumpWriter& out, const World& world) {
  json.BeginObject("stage");
  VisitFields(world.stage, [&](const char* name, const auto& value, FieldRole) {
    using Value = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<Value, decltype(world.stage.blocks)>) {
      DumpWindowBlocks(json, out, world);
    } else {
      out.Write(name, value);
    }
  });
  json.EndObject();
}

// What the platform is doing with the game's sounds: not state, but worth seeing.
void DumpPlaying(JsonWriter& json, World& world) {
  const ProcessState& p = world.process;
  json.BeginArray("playingSounds");
  for (int k = 0; k < kSoundEffectSlots; ++k) {
    if (world.platform->IsSoundPlaying(p.assets.soundEffects[k])) json.Int(nullptr, k);
  }
  json.EndArray();
  json.Bool("musicPlaying", world.platform->IsSoundPlaying(p.musicHandle));
}

}  // namespace

void DumpWorld(JsonWriter& json, World& world) {
  const DumpShows shows;
  DumpWriter out(json, shows);
  json.BeginObject();
  out.Write("process", world.process);
  out.Write("run", world.run);
  DumpStage(json, out, world);
  DumpPlaying(json, world);
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashWorld(world)));
  json.String("hash", hash);
  json.EndObject();
}

bool WriteDump(World& world, const char* path) {
  std::FILE* out = OpenFile(path, "w");
  if (out == nullptr) return false;
  JsonWriter json(out);
  DumpWorld(json, world);
  return std::fclose(out) == 0;
}
