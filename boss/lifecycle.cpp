// Each stage's boss entry and the defeat: the entry table by stage number, the
// defeat test with its silence, and the explosion two frames later.
#include <iterator>

#include "world/world.h"
#include "boss/boss.h"
#include "effect/effects.h"
#include "effect/sequences.h"
#include "world/sound_requests.h"

namespace {

constexpr double kOrdinarySize = 40;
constexpr double kExtraBossSize = 100;

using BossEntry = void (*)(World&, BossRecord& first, BossRecord& second);

// One present boss as a stage places it; unlisted values are those of an
// ordinary boss: facing left, 40 pixels square, harmless to touch, with its aura.
struct BossPlacement {
  BossPhaseKind phase = kPhaseSweepWithLineVolleys;
  int32_t hp = 0;
  double x = 0, y = 0;
  int32_t character = 0;    // its picture
  uint8_t turn = 0;
  double size = kOrdinarySize;   // width and height, also of the hit rectangle
  int32_t contactHarmful = 0;
  bool aura = true;
};

// Overwrites what the entry owns; the animation frame, the shot groups and the
// phase scratch values keep what they hold (a previous fight's volleys run on).
void PlaceBoss(World& world, BossRecord& boss, int slot, const BossPlacement& p) {
  boss.state = kBossFighting;
  boss.phase = p.phase;
  boss.contactHarmful = p.contactHarmful;
  boss.brightness = 255;
  boss.counter = 0;
  boss.hp = p.hp;
  boss.drawScale = 1;
  boss.slotNumber = slot;
  boss.character = p.character;
  boss.moveAngle = 0;
  boss.drawAngle = 0;
  boss.moveSpeed = 0;
  boss.turn = p.turn;
  boss.x = p.x;
  boss.y = p.y;
  boss.vx = 0;
  boss.vy = 0;
  boss.width = p.size;
  boss.height = p.size;
  boss.rect = CentredRect(p.x, p.y, p.size, p.size);
  if (p.aura) SpawnBossAuraEffect(world, p.x, p.y, slot, slot);
}

// The slot stays out of the fight; nothing reads its other fields.
void MarkBossAbsent(BossRecord& boss) {
  boss.state = kBossAbsent;
  boss.phase = 0;
  boss.contactHarmful = 0;
  boss.brightness = 0;
  boss.counter = 0;
  boss.hp = 0;
  boss.drawScale = 0;
  boss.slotNumber = 0;
  boss.character = 0;
  boss.moveAngle = 0;
  boss.drawAngle = 0;
  boss.moveSpeed = 0;
  boss.turn = 1;
  boss.x = 0;
  boss.y = 0;
  boss.vx = 0;
  boss.vy = 0;
  boss.width = 50;
  boss.height = 50;
  boss.rect = {-25, -25, 25, 25};
}

// The hit points each stage's bosses enter with, by stage number (both bosses of
// a stage alike).
constexpr int32_t kBossStartingHp[kStageNumbers] = {
    1000,  // 0
    1200,  // 1
    1400,  // 2
    1600,  // 3
    1800,  // 4
    2000,  // 5
    2500,  // 6 extra stage
};

void EnterStage0Bosses(World& world, BossRecord& first, BossRecord& second) {
  PlaceBoss(world, first, 0,
            {.phase = kPhaseAimedShotsAndSpirals, .hp = kBossStartingHp[0], .x = 600, .y = 50, .character = 0});
  PlaceBoss(world, second, 1,
            {.phase = kPhaseTrailsSpiralsAndStars, .hp = kBossStartingHp[0], .x = 50, .y = 150, .character = 1,
             .turn = 1});
}

void EnterStage1Bosses(World& world, BossRecord& first, BossRecord& second) {
  PlaceBoss(world, first, 0,
            {.phase = kPhaseLinesThenOrbitBeamsLead, .hp = kBossStartingHp[1], .x = 600, .y = 240,
             .character = 2});
  PlaceBoss(world, second, 1,
            {.phase = kPhaseLinesThenOrbitBeamsPartner, .hp = kBossStartingHp[1], .x = 50, .y = 150,
             .character = 3});
}

void EnterStage2Bosses(World& world, BossRecord& first, BossRecord& second) {
  PlaceBoss(world, first, 0,
            {.phase = kPhaseSpiralOrCometsThenBeamsDown, .hp = kBossStartingHp[2], .x = 600, .y = 50,
             .character = 2});
  PlaceBoss(world, second, 1,
            {.phase = kPhaseSpiralOrCometsThenBeamsUp, .hp = kBossStartingHp[2], .x = 600, .y = 150,
             .character = 4});
}

void EnterStage3Bosses(World& world, BossRecord& first, BossRecord& second) {
  PlaceBoss(world, first, 0,
            {.phase = kPhaseCircuitThenBeamDownOrSaucers, .hp = kBossStartingHp[3], .x = 600, .y = 50,
             .character = 4});
  PlaceBoss(world, second, 1,
            {.phase = kPhaseCircuitThenBeamUpOrFans, .hp = kBossStartingHp[3], .x = 600, .y = 150,
             .character = 5, .turn = 1});
}

void EnterStage4Bosses(World& world, BossRecord& first, BossRecord& second) {
  PlaceBoss(world, first, 0,
            {.phase = kPhaseFlowerOrPinwheelThenRain, .hp = kBossStartingHp[4], .x = 600, .y = 50,
             .character = 5});
  PlaceBoss(world, second, 1,
            {.phase = kPhaseFlowerOrTrailsThenFountain, .hp = kBossStartingHp[4], .x = 600, .y = 150,
             .character = 3, .turn = 1});
}

void EnterStage5Bosses(World& world, BossRecord& first, BossRecord& second) {
  PlaceBoss(world, first, 0,
            {.phase = kPhaseGiantBeamsThenShotsUp, .hp = kBossStartingHp[5], .x = 600, .y = 50,
             .character = 6});
  PlaceBoss(world, second, 1,
            {.phase = kPhaseCrossingCurvesThenDiscs, .hp = kBossStartingHp[5], .x = 600, .y = 150,
             .character = 7, .turn = 1});
}

// The extra stage: one large boss whose body hurts, no aura, no partner.
void EnterExtraStageBoss(World& world, BossRecord& first, BossRecord& second) {
  PlaceBoss(world, first, 0,
            {.phase = kPhaseExtraBossRingsAndOrbs, .hp = kBossStartingHp[6], .x = 500, .y = 240,
             .character = 8, .size = kExtraBossSize, .contactHarmful = 1, .aura = false});
  MarkBossAbsent(second);
}

constexpr BossEntry kBossEntryTable[] = {
    EnterStage0Bosses,    // 0
    EnterStage1Bosses,    // 1
    EnterStage2Bosses,    // 2
    EnterStage3Bosses,    // 3
    EnterStage4Bosses,    // 4
    EnterStage5Bosses,    // 5
    EnterExtraStageBoss,  // 6 extra stage
    nullptr,              // 7
    nullptr,              // 8
    nullptr,              // 9
};
static_assert(std::size(kBossEntryTable) == kBossEntryTableSize);

}  // namespace

void EnterStageBosses(World& world) {
  BossRecord& first = world.run.bosses[0];
  BossRecord& second = world.run.bosses[1];
  const int32_t stage = world.process.stageIndex;
  if (stage >= 0 && stage < kBossEntryTableSize && kBossEntryTable[stage] != nullptr) {
    kBossEntryTable[stage](world, first, second);
    return;
  }
  // A stage without bosses: both slots absent, so the fight ends instead of
  // waiting for bosses that never come.
  MarkBossAbsent(first);
  MarkBossAbsent(second);
}

int32_t BossStartingHp(int32_t stage) {
  if (stage < 0 || stage >= kStageNumbers) return 0;
  return kBossStartingHp[stage];
}

void CheckBossDefeat(World& world) {
  for (BossRecord& boss : world.run.bosses) {
    if (boss.state == kBossFighting && boss.hp < 0) {
      // The counter now times the defeat; requests already made this frame
      // (the defeating hit's sound) still play after the silence.
      boss.counter = 0;
      boss.state = kBossDefeated;
      RequestAllSoundsStop(world);
    } else if (boss.state == kBossDefeated) {
      if (boss.counter == 1) {
        StartEffectSequence(world, boss.x, boss.y, kSequenceBossExplosion, boss.slotNumber);
        RequestSound(world, kSoundBossDeath);
      }
      boss.counter += 1;
    }
  }
}
