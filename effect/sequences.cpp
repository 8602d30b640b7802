// Effect sequences: timed shows that spawn ordinary effects on chosen frames of
// their life and draw nothing themselves. Each script runs over the pool for its
// own kind, in a fixed order of kinds.
#include "effect/sequences.h"

#include <iterator>

#include "world/exact_math.h"
#include "world/random.h"
#include "world/world.h"
#include "effect/effects.h"
#include "world/sound_requests.h"

namespace {

using SequenceScript = void (*)(World& world, EffectSequence& seq);

// A sequence's effect: additive, and the sequence's owner goes with it.
EffectRecord* SpawnFor(World& world, const EffectSequence& seq, EffectSpawn spawn) {
  // The sequence overrides the caller's blend and owner, so any blend a script passes in is
  // ignored.
  spawn.blend = kBlendAdd;
  spawn.owner = seq.owner;
  return SpawnEffect(world, spawn);
}

// A beam of the sequence: from (x, y), length along its angle, thickness across.
EffectRecord* SpawnBeam(World& world, const EffectSequence& seq, EffectSpawn spawn) {
  spawn.style = kEffectBeam;
  return SpawnFor(world, seq, spawn);
}

// An owner outside the boss slots gives null. Whether the boss in the slot is active is not
// checked.
const BossRecord* OwnerBoss(const World& world, const EffectSequence& seq) {
  if (seq.owner < 0 || seq.owner >= kBossSlotCount) return nullptr;
  return &world.run.bosses[seq.owner];
}

// Kind 0's sparks: three each fifth frame, scattered around the boss.
void ExplosionSparks(World& world, const EffectSequence& seq) {
  // The radius may be negative, which puts the spark on the opposite side, so the sparks fill a
  // disc of radius 100 around the sequence point. For example, r = -50 with phi = 0 lands at seq.x
  // - 50.
  for (int i = 0; i < 3; ++i) {
    EffectRecord* e = SpawnFor(world, seq, {.kind = kEffectExplosionSpark, .group = 5,
                                            .amount = 10, .scale = 0.4, .lifetime = 30});
    if (e == nullptr) continue;
    e->frame = GetRand(world, 8);
    e->angle = RandomTurn(world);
    double r = RandomBetween(world, -100, 100);
    double phi = RandomTurn(world);
    e->x = seq.x + r * ExactCos(phi);
    e->y = seq.y + r * ExactSin(phi);
  }
}

// One ring at the sequence point, its motion angle chosen at random.
void ExplosionRing(World& world, const EffectSequence& seq) {
  EffectRecord* e =
      SpawnFor(world, seq, {.kind = kEffectExplosionRing, .group = 8, .frame = 1, .amount = 255,
                            .scale = 0.4, .lifetime = 60, .x = seq.x, .y = seq.y});
  if (e != nullptr) e->angle = RandomTurn(world);
}

// Kinds 4-7: glow bands, two bodies, a head, and at 30 a flash over the screen.
struct VerticalLaserParts {
  EffectKind glowKind, bodyKind, headKind, flashKind;
  int32_t bodyGroup, bodyFrame;
  double reach;  // signed: down for positive, up for negative
  // Lifetime of the bodies and the head: 900 frames for the long laser and 300 for the short one.
  int32_t life;
};

// Everything is spawned on fixed ages: the parts at age 0 and the flash at age 30. Since the
// sequence is dropped after age 120, the flash happens once.
void VerticalLaser(World& world, EffectSequence& seq, const VerticalLaserParts& parts) {
  if (seq.age == 0) {
    // Each glow runs 100 pixels rightward from seq.x + dx and is 2000 tall. Together they cover
    // seq.x - 55 to seq.x + 55, symmetric around the laser.
    for (const double dx : {-55.0, -45.0}) {
      SpawnBeam(world, seq, {.kind = parts.glowKind, .group = 15, .frame = 6, .amount = 10,
                             .lifetime = 40, .x = seq.x + dx, .y = seq.y, .beamLength = 100,
                             .beamThickness = 2000});
    }
    for (int i = 0; i < 2; ++i) {
      // The body is 2 pixels wide, with its thickness spanning the reach around a centre half the
      // reach away. A reach of 1000 covers seq.y to seq.y + 1000; a reach of -1000 has a centre at
      // seq.y - 500 and covers seq.y - 1000 to seq.y.
      SpawnBeam(world, seq, {.kind = parts.bodyKind, .group = parts.bodyGroup,
                             .frame = parts.bodyFrame, .lifetime = parts.life, .x = seq.x - 1,
                             .y = seq.y + parts.reach / 2, .beamLength = 2,
                             .beamThickness = parts.reach});
    }
    SpawnFor(world, seq, {.kind = parts.headKind, .group = 15, .frame = 8, .scale = 0.4,
                          .lifetime = parts.life, .x = seq.x, .y = seq.y});
  }
  if (seq.age == 30) {
    // Covers x from 0 to 700 and y from -10 to 490.
    SpawnBeam(world, seq, {.kind = parts.flashKind, .group = 15, .frame = 6, .amount = 30,
                           .lifetime = 10, .x = 0, .y = 240, .beamLength = 700,
                           .beamThickness = 500});
  }
}

VerticalLaserParts LongLaser(double reach) {
  return {.glowKind = kEffectVerticalLaserGlow, .bodyKind = kEffectVerticalLaserBody,
          .headKind = kEffectVerticalLaserHead, .flashKind = kEffectLaserFlash, .bodyGroup = 15,
          .bodyFrame = 4, .reach = reach, .life = 900};
}

VerticalLaserParts ShortLaser(double reach) {
  return {.glowKind = kEffectShortLaserGlow, .bodyKind = kEffectShortLaserBody,
          .headKind = kEffectShortLaserHead, .flashKind = kEffectShortLaserFlash, .bodyGroup = 14,
          .bodyFrame = 3, .reach = reach, .life = 300};
}

// Everything is spawned only at age 0. A negative length runs the beams leftward from the sequence
// point; the glows sit 5 pixels above and below it.
void HorizontalLaser(World& world, EffectSequence& seq, double length) {
  if (seq.age != 0) return;
  for (const double dy : {5.0, -5.0}) {
    SpawnBeam(world, seq, {.kind = kEffectHorizontalLaserGlow, .group = 15, .frame = 6,
                           .amount = 10, .lifetime = 40, .x = seq.x, .y = seq.y + dy,
                           .beamLength = length, .beamThickness = 100});
  }
  for (int i = 0; i < 2; ++i) {
    SpawnBeam(world, seq, {.kind = kEffectHorizontalLaserBody, .group = 15, .frame = 7,
                           .lifetime = 840, .x = seq.x, .y = seq.y, .beamLength = length,
                           .beamThickness = 2});
  }
}

// ---- The scripts, one per kind ----

void BossExplosion(World& world, EffectSequence& seq) {
  // Sparks come at ages 0, 5, ..., 115, making 24 bursts of three. Rings come at ages 0, 30, 60
  // and 90. The shake is considered at age 120, the last frame this sequence runs.
  int age = seq.age;
  if (age == 0) {
    if (EffectRecord* core =
            SpawnFor(world, seq, {.kind = kEffectDeathRing, .group = 7, .frame = 6, .amount = 200,
                                  .scale = 0.4, .lifetime = 120, .x = seq.x, .y = seq.y})) {
      core->angle = RandomTurn(world);
    }
  }
  if (age < 120 && age % 5 == 0) ExplosionSparks(world, seq);
  if (age < 120 && age % 30 == 0) ExplosionRing(world, seq);
  // A shake already running from another explosion is not restarted.
  if (age == 120 && world.run.shake.on == 0) StartScreenShake(world);
}

void LaserToLeft(World& world, EffectSequence& seq) { HorizontalLaser(world, seq, -1000); }
void LaserToRight(World& world, EffectSequence& seq) { HorizontalLaser(world, seq, 1000); }

void LongLaserDown(World& world, EffectSequence& seq) {
  VerticalLaser(world, seq, LongLaser(1000));
}
void LongLaserUp(World& world, EffectSequence& seq) {
  VerticalLaser(world, seq, LongLaser(-1000));
}
void ShortLaserDown(World& world, EffectSequence& seq) {
  VerticalLaser(world, seq, ShortLaser(300));
}
void ShortLaserUp(World& world, EffectSequence& seq) {
  VerticalLaser(world, seq, ShortLaser(-300));
}

// Rings that shrink onto the boss and sparks that fly in from 250 pixels,
// placed where the boss is on each frame.
void BossChargeUp(World& world, EffectSequence& seq) {
  int age = seq.age;
  // The sound is requested before the boss lookup, so it plays even when the owner names no boss
  // slot.
  if (age == 0) RequestSound(world, kSoundBossChargeUp);
  const BossRecord* boss = OwnerBoss(world, seq);
  if (boss == nullptr) return;
  // Rings appear at ages 0, 20, 40, 60 and 80, each at the boss's position on that frame.
  if (age % 20 == 0) {
    SpawnFor(world, seq, {.kind = kEffectChargeRing, .group = 8, .frame = 1, .amount = 255,
                          .scale = 8.0, .lifetime = 40, .x = boss->x, .y = boss->y});
  }
  if (age % 10 != 0) return;
  for (int i = 0; i < 10; ++i) {
    EffectRecord* spark = SpawnFor(world, seq, {.kind = kEffectChargeSpark, .group = 2,
                                                .amount = 255, .scale = 0.4, .lifetime = 30});
    if (spark == nullptr) continue;
    double a = RandomTurn(world);
    spark->x = boss->x + 250 * ExactCos(a);
    spark->y = boss->y + 250 * ExactSin(a);
    spark->angle = a;
    spark->drawAngle = a;
    // Each spark starts 250 pixels out, facing away from the boss. A speed of -250/30, about 8.33,
    // carries it back to the boss in exactly its 30-frame lifetime.
    spark->speed = -250.0 / 30;
    spark->frame = GetRand(world, 8);
  }
}

// A sparkle rising from the newest life icon every fifth frame for a second.
void LifeUpSparkle(World& world, EffectSequence& seq) {
  // Sparkles come at ages 0, 5, ..., 60, thirteen in all.
  if (seq.age > 60 || seq.age % 5 != 0) return;
  // The owner is a player number; the frame picks that character's colour.
  int frame = (seq.owner == 1 ? 1 : 0) * 4 + 2;
  EffectRecord* e = SpawnFor(world, seq, {.kind = kEffectLifeUpSparkle, .group = 9,
                                          .frame = frame, .amount = 200, .lifetime = 20});
  if (e == nullptr) return;
  double dx = RandomBetween(world, -10, 10);
  double dy = RandomBetween(world, -10, 10);
  e->x = seq.x + dx;
  e->y = seq.y + dy;
  e->scale = RandomBetween(world, 0.05, 0.15);
  e->vx = 0;
  e->vy = RandomBetween(world, -1.5, -0.5);
}

// The table is indexed by sequence kind. Slot 1 has no script, so IsSequenceKind refuses kind 1.
constexpr SequenceScript kSequenceScripts[] = {
    BossExplosion,   // 0
    nullptr,         // 1 none
    LaserToLeft,     // 2
    LaserToRight,    // 3
    LongLaserDown,   // 4
    LongLaserUp,     // 5
    ShortLaserDown,  // 6
    ShortLaserUp,    // 7
    BossChargeUp,    // 8
    LifeUpSparkle,   // 9
};
// Keeps the table as long as the kind count, so indexing by any kind that passes IsSequenceKind
// stays in bounds.
static_assert(std::size(kSequenceScripts) == kSequenceKindCount);

// The order the scripts run in each frame.
constexpr int kScriptOrder[] = {
    kSequenceBossExplosion,  kSequenceLongLaserDown, kSequenceLongLaserUp,
    kSequenceShortLaserDown, kSequenceShortLaserUp,  kSequenceLaserToLeft,
    kSequenceLaserToRight,   kSequenceBossChargeUp,  kSequenceLifeUpSparkle,
};

// The test comes after the script runs at that age. A charge-up therefore runs ages 0 to 80, a
// life-up 0 to 61, and the others 0 to 120. Ending a sequence does not remove effects it spawned,
// so a 900-frame laser body outlives its sequence.
bool HasEnded(const EffectSequence& seq) {
  switch (seq.kind) {
    case kSequenceBossChargeUp: return seq.age >= 80;
    case kSequenceLifeUpSparkle: return seq.age > 60;
    default: return seq.age >= 120;
  }
}

bool IsSequenceKind(int kind) {
  return kind >= 0 && kind < kSequenceKindCount && kSequenceScripts[kind] != nullptr;
}

// Only position, kind, owner, active and age are written; other fields of the slot keep their
// previous values.
void StartSequence(World& world, double x, double y, int kind, int owner) {
  // A kind without a script would hold its slot for ever.
  if (!IsSequenceKind(kind)) return;
  int slot = FindFreeSequenceSlot(world);
  if (slot < 0) return;
  EffectSequence& seq = world.run.sequences[slot];
  seq.x = x;
  seq.y = y;
  seq.kind = kind;
  seq.owner = owner;
  seq.active = 1;
  seq.age = 0;
}

}  // namespace

int FindFreeSequenceSlot(const World& world) {
  return LowestFreeSlot(world.run.sequences);
}

void StartEffectSequence(World& world, double x, double y, int kind, int owner) {
  StartSequence(world, x, y, kind, owner);
}

// Only the two horizontal laser kinds are accepted; any other kind is dropped silently. The
// parameters take kind before position, unlike StartEffectSequence.
void StartLaserSequence(World& world, int kind, double x, double y, int owner) {
  if (kind == kSequenceLaserToLeft || kind == kSequenceLaserToRight) {
    StartSequence(world, x, y, kind, owner);
  }
}

void StartChargeSequence(World& world, double x, double y, int boss) {
  StartSequence(world, x, y, kSequenceBossChargeUp, boss);
}

void StartLifeUpSequence(World& world, double x, double y, int player) {
  StartSequence(world, x, y, kSequenceLifeUpSparkle, player);
}

// Each frame makes one pass over the pool for each kind in kScriptOrder, so every sequence of an
// earlier kind spawns its effects before any sequence of a later kind. Within a kind, sequences
// run in slot order.
void RunEffectSequences(World& world) {
  for (int kind : kScriptOrder) {
    for (EffectSequence& seq : world.run.sequences) {
      if (seq.active <= 0 || seq.kind != kind) continue;
      kSequenceScripts[kind](world, seq);
      if (HasEnded(seq)) seq.active = 0;
      // Age rises after the script and the end test, so a script sees age 0 on its first run.
      seq.age += 1;
    }
  }
}
