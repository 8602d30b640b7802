#include "game/boss_practice.h"

#include "game/stage_frame.h"
#include "world/world.h"
#include "field/field.h"
#include "front/sound.h"

namespace {

// A stage whose control file asks for more frames than this is cut short here.
constexpr int32_t kLongestStage = 1000000;

}  // namespace

void SkipToBossEntry(World& world) {
  LoadStage(world);
  StageState& stage = world.stage;
  while (stage.stageClock <= stage.stageLength && stage.stageClock < kLongestStage) {
    StepField(world);
  }
  for (PlayerRecord& player : world.run.players) {
    if (player.state > kPlayerOut) player.power = kBossPracticePower;
  }
  world.process.sceneState = kSceneBossEntry;
  world.process.musicPhase = kMusicLoadBoss;
}
