#include "game/dump.h"

#include <cstdio>

#include "world/json_writer.h"
#include "game/stage_frame.h"
#include "world/hash.h"
#include "world/world.h"
#include "boss/boss.h"
#include "enemy/enemies.h"
#include "field/blocks.h"
#include "front/front_dump.h"
#include "platform/platform.h"

void DumpScene(JsonWriter& json, World& world) {
  const ProcessState& p = world.process;
  json.Int("frame", p.frame);
  json.Int("SceneState", p.sceneState);
  json.Int("StageIndex", p.stageIndex);
  json.Int("PlayerCount", p.playerCount);
  json.Int("StageFrameCounter", p.stageFrameCounter);
  json.BeginObject("pacing");
  json.Int("FrameCycleIndex", p.pacing.frameCycleIndex);
  json.Int("CycleStartTime", p.pacing.cycleStartTime);
  json.Int("LastFrameTime", p.pacing.lastFrameTime);
  json.EndObject();
}

void DumpInput(JsonWriter& json, const World& world) {
  const ProcessState& p = world.process;
  json.BeginObject("KeyHoldCount");
  for (int k = 0; k < kKeyCount; ++k) {
    if (p.keyHoldCount[k] != 0) json.Int(std::to_string(k).c_str(), p.keyHoldCount[k]);
  }
  json.EndObject();
  json.BeginArray("PadState");
  for (const auto& slot : p.padState) json.IntArray(nullptr, slot, kPadCounters);
  json.EndArray();
  json.BeginArray("ButtonMap");
  for (const auto& slot : p.buttonMap) json.IntArray(nullptr, slot, kActionCount);
  json.EndArray();
}

void DumpSound(JsonWriter& json, World& world) {
  const ProcessState& p = world.process;
  json.BeginArray("soundRequests");
  for (int k = 0; k < kSoundEffectSlots; ++k) {
    if (p.soundRequests[k].requested != 0) json.Int(nullptr, k);
  }
  json.EndArray();
  json.BeginArray("playingSounds");
  for (int k = 0; k < kSoundEffectSlots; ++k) {
    if (world.platform->IsSoundPlaying(p.assets.soundEffects[k])) json.Int(nullptr, k);
  }
  json.EndArray();
  json.Int("SeVolumeLevel", p.seVolumeLevel);
  json.Int("BgmVolumeLevel", p.bgmVolumeLevel);
  json.Int("MusicPhase", p.musicPhase);
  json.Int("MusicHandle", p.musicHandle);
  json.Bool("musicPlaying", world.platform->IsSoundPlaying(p.musicHandle));
}

bool WriteDump(World& world, const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return false;
  JsonWriter json(out);
  json.BeginObject();
  DumpScene(json, world);
  DumpInput(json, world);
  DumpSound(json, world);
  DumpStagePlay(json, world);
  DumpEnemies(json, world);
  DumpBosses(json, world);
  DumpFront(json, world);
  DumpField(json, world);
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashWorld(world)));
  json.String("hash", hash);
  json.EndObject();
  return std::fclose(out) == 0;
}
