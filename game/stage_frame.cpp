// The run set-ups and the update orders of the stage frame and the boss frame.
// The order of the calls below is the game's rule; objects are specified in
// their own subsystems.
#include "game/stage_frame.h"

#include <cstring>
#include <iterator>

#include "game/draw_order.h"
#include "world/world.h"
#include "boss/boss.h"
#include "boss/health_bar.h"
#include "effect/effects.h"
#include "effect/items.h"
#include "enemy/enemies.h"
#include "enemy/shot_groups.h"
#include "enemy/wave_file.h"
#include "field/field.h"
#include "field/stage_files.h"
#include "front/pause.h"
#include "front/records.h"
#include "front/sound.h"
#include "input/pad.h"
#include "player/first_attacks.h"
#include "player/options.h"
#include "player/player.h"
#include "player/second_attacks.h"

namespace {

constexpr double kFirstStartY = 150.0;
constexpr double kSecondStartY = 330.0;
constexpr int kBossFightOverrun = 300;   // clock frames the field scrolls after the bosses

template <typename T>
void Zero(T& value) {
  std::memset(&value, 0, sizeof value);
}

// Steps 5 to 7 of the run reset, shared with the run start.
void SetUpCharacters(World& world) {
  PlayerRecord& first = world.run.players[kFirstPlayer];
  PlayerRecord& second = world.run.players[kSecondPlayer];
  InitPlayerForRun(first, kFirstPlayer, kFirstStartY);
  SpawnPlayerAuraEffect(world, first.x, first.y, kEffectFirstPlayerAura);
  if (world.process.playerCount == 2) {
    InitPlayerForRun(second, kSecondPlayer, kSecondStartY);
    SpawnPlayerAuraEffect(world, second.x, second.y, kEffectSecondPlayerAura);
  } else {
    InitAbsentPlayer(second);
  }
  SetUpCompanion(world);
}

// Steps 1 to 3 of both frames: each character with its attacks, then the check
// for a character out of lives.
void StepCharacters(World& world) {
  PlayerRecord& first = world.run.players[kFirstPlayer];
  UpdatePlayer(world, first);
  if (first.state > kPlayerOut && CheckAction(world, first.playerNumber, kActionShot) == 1) {
    FireMainVolley(world, first);
  }
  MoveMainShots(first);
  MoveMainShotRects(first);
  StepCharge(world);
  MoveSpecial(first);
  MoveSpecialRect(first);
  StepOptions(world, kFirstPlayer);
  StepCompanion(world);

  UpdatePlayer(world, world.run.players[kSecondPlayer]);
  StepSecondAttacks(world);
  StepOptions(world, kSecondPlayer);

  CheckPlayersOut(world);
}

void StepEnemies(World& world) {
  SpawnDueEnemies(world);
  MoveEnemies(world);
  MoveEnemyHitRects(world);
  for (EnemyRecord& enemy : world.run.enemies) DamageEnemy(world, enemy);
  KillDeadEnemies(world);
  StepEnemyShotGroups(world);
}

void StepBosses(World& world) {
  StepBossPhases(world);
  MoveBossHitRects(world);
  DamageBoss(world, 0);
  DamageBoss(world, 1);
  StepBossShotGroups(world);
  MoveBossBulletRects(world);
  CheckBossDefeat(world);
}

// Each character's hook at the boss entry, by stage number; every stage of this
// edition places the character the same way.
using BossEntryHook = void (*)(PlayerRecord&);
constexpr BossEntryHook kFirstBossEntryHooks[] = {
    PlacePlayerForBossEntry,  // 0
    PlacePlayerForBossEntry,  // 1
    PlacePlayerForBossEntry,  // 2
    PlacePlayerForBossEntry,  // 3
    PlacePlayerForBossEntry,  // 4
    PlacePlayerForBossEntry,  // 5
    PlacePlayerForBossEntry,  // 6 extra stage
};
constexpr BossEntryHook kSecondBossEntryHooks[] = {
    PlacePlayerForBossEntry,  // 0
    PlacePlayerForBossEntry,  // 1
    PlacePlayerForBossEntry,  // 2
    PlacePlayerForBossEntry,  // 3
    PlacePlayerForBossEntry,  // 4
    PlacePlayerForBossEntry,  // 5
    PlacePlayerForBossEntry,  // 6 extra stage
};
static_assert(std::size(kFirstBossEntryHooks) == kStageNumbers);
static_assert(std::size(kSecondBossEntryHooks) == kStageNumbers);

// Game over and the continue question, set by the check for a character out of
// lives, win over a pause and a stage end in the same frame; the end comes
// again on the next frame of play.
bool RunEndedOrQuestioned(const World& world) {
  const int32_t scene = world.process.sceneState;
  return scene == kSceneGameOver || scene == kSceneContinueStage || scene == kSceneContinueBoss;
}

bool BossesDone(const World& world) {
  for (const BossRecord& boss : world.run.bosses) {
    if (boss.state < kBossDefeated) return false;
  }
  return true;
}

}  // namespace

void ResetRun(World& world) {
  ReadUnlockRecord(world);
  world.process.stageIndex = 0;
  ReadEndingsRecord(world);
  Zero(world.run.enemies);
  Zero(world.run.waveTable);
  Zero(world.run.effects);
  Zero(world.run.sequences);
  Zero(world.run.items);
  SetUpCharacters(world);
  // The title music is loaded anew.
  world.process.musicPhase = kMusicLoadTitle;
  Zero(world.run.bosses);
  ApplySoundEffectVolumes(world);
}

// The enemy pool and wave table are not touched: every run has passed the restart.
void PrepareRun(World& world) {
  Zero(world.run.effects);
  Zero(world.run.sequences);
  SetUpCharacters(world);
  Zero(world.run.bosses);
}

void LoadStage(World& world) {
  LoadStageField(world);
  PlacePlayerForStage(world, world.run.players[kFirstPlayer], kFirstStartY);
  if (world.process.playerCount == 2) {
    PlacePlayerForStage(world, world.run.players[kSecondPlayer], kSecondStartY);
  }
  LoadWaveTable(world);
}

void StageFrame(World& world) {
  StepCharacters(world);
  StepEnemies(world);
  UpdateEffects(world);
  MoveItems(world);
  MoveItemRects(world);
  DrawPlayField(world);
  if (!RunEndedOrQuestioned(world)) {
    CheckPause(world, kScenePauseStage);
    // A pause pressed on the last frame is overwritten here and lost.
    if (world.stage.stageClock > world.stage.stageLength) {
      world.process.sceneState = kSceneLoadDialogue2;
    }
  }
  StepField(world);
  world.process.stageFrameCounter += 1;
}

// The bullets of the stage vanish as the bosses come: the boss frame steps
// neither the enemy groups nor the field, so they would hang in place and kill.
void EnterBosses(World& world) {
  ClearEnemyBullets(world);
  ClearBlockBullets(world);
  EnterStageBosses(world);
  DrawPlayField(world);
  DrawBossHealthBars(world);
  const int32_t stage = world.process.stageIndex;
  if (stage < 0 || stage >= kStageNumbers) return;
  PlayerRecord& first = world.run.players[kFirstPlayer];
  PlayerRecord& second = world.run.players[kSecondPlayer];
  if (first.state > kPlayerOut) kFirstBossEntryHooks[stage](first);
  if (second.state > kPlayerOut) kSecondBossEntryHooks[stage](second);
}

void BossFrame(World& world) {
  StepCharacters(world);
  StepBosses(world);
  UpdateEffects(world);
  DrawPlayField(world);
  DrawBossHealthBars(world);
  const bool ended = RunEndedOrQuestioned(world);
  if (!ended) CheckPause(world, kScenePauseBoss);
  // While a boss fights, the field and its clock stand still.
  if (BossesDone(world)) {
    StageState& stage = world.stage;
    if (!ended && stage.stageClock >= stage.stageLength + kBossFightOverrun) {
      if (world.process.stageIndex >= kExtraStage) {
        world.process.sceneState = kSceneTrialEnd;
        world.process.endingFlags[0] = 1;
        WriteEndingsRecord(world);
      } else {
        world.process.sceneState = kSceneLoadDialogue3;
      }
    }
    StepField(world);
  }
  world.process.stageFrameCounter += 1;
}
