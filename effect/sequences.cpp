// Effect sequences: timed shows that spawn ordinary effects on chosen frames of
// their life and draw nothing themselves. Each script runs over the pool for its
// own kind, in a fixed order of kinds.
#include "effect/sequences.h"

#include <cmath>
#include <iterator>

#include "world/random.h"
#include "world/world.h"
#include "effect/effects.h"
#include "world/sound_requests.h"

namespace {

constexpr int kSequenceKindCount = 10;  // kind 1 has no script

using SequenceScript = void (*)(World& world, EffectSequence& seq);

// A sequence's effect: the sequence's owner goes with it unless a script says other.
EffectRecord* SpawnFor(World& world, const EffectSequence& seq, int kind, int group, int frame,
                       int amount, double scale, int lifetime) {
  EffectRecord* e =
      SpawnEffect(world, kind, group, frame, kBlendAdd, amount, scale, lifetime);
  if (e != nullptr) e->owner = seq.owner;
  return e;
}

EffectRecord* SpawnBeam(World& world, const EffectSequence& seq, int kind, int group, int frame,
                        int amount, double x, double y, double length, double thickness,
                        int lifetime) {
  EffectRecord* e = SpawnFor(world, seq, kind, group, frame, amount, 1.0, lifetime);
  if (e == nullptr) return nullptr;
  e->drawStyle = kEffectBeam;
  e->x = x;
  e->y = y;
  e->beamLength = length;
  e->beamThickness = thickness;
  return e;
}

const BossRecord* OwnerBoss(const World& world, const EffectSequence& seq) {
  if (seq.owner < 0 || seq.owner >= kBossSlotCount) return nullptr;
  return &world.run.bosses[seq.owner];
}

// Kind 0's sparks: three each fifth frame, scattered around the boss.
void ExplosionSparks(World& world, const EffectSequence& seq) {
  for (int i = 0; i < 3; ++i) {
    EffectRecord* e = SpawnFor(world, seq, 10, 5, 0, 10, 0.4, 30);
    if (e == nullptr) continue;
    e->frame = GetRand(world, 8);
    e->angle = RandomTurn(world);
    double r = RandomBetween(world, -100, 100);
    double phi = RandomTurn(world);
    e->x = seq.x + r * std::cos(phi);
    e->y = seq.y + r * std::sin(phi);
  }
}

void ExplosionRing(World& world, const EffectSequence& seq) {
  EffectRecord* e = SpawnFor(world, seq, 27, 8, 1, 255, 0.4, 60);
  if (e == nullptr) return;
  e->x = seq.x;
  e->y = seq.y;
  e->angle = RandomTurn(world);
}

// Kinds 4-7: glow bands, two bodies, a head, and at 30 a flash over the screen.
struct VerticalLaserParts {
  int glowKind, bodyKind, headKind, flashKind;
  int bodyGroup, bodyFrame;
  double reach;  // signed: down for positive, up for negative
  int life;
};

void VerticalLaser(World& world, EffectSequence& seq, const VerticalLaserParts& parts) {
  if (seq.age == 0) {
    SpawnBeam(world, seq, parts.glowKind, 15, 6, 10, seq.x - 55, seq.y, 100, 2000, 40);
    SpawnBeam(world, seq, parts.glowKind, 15, 6, 10, seq.x - 45, seq.y, 100, 2000, 40);
    for (int i = 0; i < 2; ++i) {
      SpawnBeam(world, seq, parts.bodyKind, parts.bodyGroup, parts.bodyFrame, 0, seq.x - 1,
                seq.y + parts.reach / 2, 2, parts.reach, parts.life);
    }
    if (EffectRecord* head = SpawnFor(world, seq, parts.headKind, 15, 8, 0, 0.4, parts.life)) {
      head->x = seq.x;
      head->y = seq.y;
    }
  }
  if (seq.age == 30) SpawnBeam(world, seq, parts.flashKind, 15, 6, 30, 0, 240, 700, 500, 10);
}

void HorizontalLaser(World& world, EffectSequence& seq, double length) {
  if (seq.age != 0) return;
  SpawnBeam(world, seq, 16, 15, 6, 10, seq.x, seq.y + 5, length, 100, 40);
  SpawnBeam(world, seq, 16, 15, 6, 10, seq.x, seq.y - 5, length, 100, 40);
  for (int i = 0; i < 2; ++i) SpawnBeam(world, seq, 17, 15, 7, 0, seq.x, seq.y, length, 2, 840);
}

// ---- The scripts, one per kind ----

void BossExplosion(World& world, EffectSequence& seq) {
  int age = seq.age;
  if (age == 0) {
    if (EffectRecord* core = SpawnFor(world, seq, 1, 7, 6, 200, 0.4, 120)) {
      core->x = seq.x;
      core->y = seq.y;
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
  VerticalLaser(world, seq, {13, 15, 18, 14, 15, 4, 1000, 900});
}
void LongLaserUp(World& world, EffectSequence& seq) {
  VerticalLaser(world, seq, {13, 15, 18, 14, 15, 4, -1000, 900});
}
void ShortLaserDown(World& world, EffectSequence& seq) {
  VerticalLaser(world, seq, {22, 24, 25, 23, 14, 3, 300, 300});
}
void ShortLaserUp(World& world, EffectSequence& seq) {
  VerticalLaser(world, seq, {22, 24, 25, 23, 14, 3, -300, 300});
}

// Rings that shrink onto the boss and sparks that fly in from 250 pixels,
// placed where the boss is on each frame.
void BossChargeUp(World& world, EffectSequence& seq) {
  int age = seq.age;
  if (age == 0) RequestSound(world, kSoundBossChargeUp);
  const BossRecord* boss = OwnerBoss(world, seq);
  if (boss == nullptr) return;
  if (age % 20 == 0) {
    if (EffectRecord* ring = SpawnFor(world, seq, 28, 8, 1, 255, 8.0, 40)) {
      ring->x = boss->x;
      ring->y = boss->y;
    }
  }
  if (age % 10 != 0) return;
  for (int i = 0; i < 10; ++i) {
    EffectRecord* spark = SpawnFor(world, seq, 29, 2, 0, 255, 0.4, 30);
    if (spark == nullptr) continue;
    double a = RandomTurn(world);
    spark->x = boss->x + 250 * std::cos(a);
    spark->y = boss->y + 250 * std::sin(a);
    spark->angle = a;
    spark->drawAngle = a;
    spark->speed = -250.0 / 30;
    spark->frame = GetRand(world, 8);
  }
}

// A sparkle rising from the newest life icon every fifth frame for a second.
void LifeUpSparkle(World& world, EffectSequence& seq) {
  if (seq.age > 60 || seq.age % 5 != 0) return;
  // The owner is a player number; the frame picks that character's colour.
  int frame = (seq.owner == 1 ? 1 : 0) * 4 + 2;
  EffectRecord* e = SpawnFor(world, seq, 31, 9, frame, 200, 1.0, 20);
  if (e == nullptr) return;
  double dx = RandomBetween(world, -10, 10);
  double dy = RandomBetween(world, -10, 10);
  e->x = seq.x + dx;
  e->y = seq.y + dy;
  e->scale = RandomBetween(world, 0.05, 0.15);
  e->vx = 0;
  e->vy = RandomBetween(world, -1.5, -0.5);
}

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
static_assert(std::size(kSequenceScripts) == kSequenceKindCount);

// The order the scripts run in each frame.
constexpr int kScriptOrder[] = {0, 4, 5, 6, 7, 2, 3, 8, 9};

bool HasEnded(const EffectSequence& seq) {
  switch (seq.kind) {
    case 8: return seq.age >= 80;
    case 9: return seq.age > 60;
    default: return seq.age >= 120;
  }
}

bool IsSequenceKind(int kind) {
  return kind >= 0 && kind < kSequenceKindCount && kSequenceScripts[kind] != nullptr;
}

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
  for (int i = 0; i < kEffectSequenceCount; ++i) {
    if (world.run.sequences[i].active == 0) return i;
  }
  return -1;
}

void StartEffectSequence(World& world, double x, double y, int kind, int owner) {
  StartSequence(world, x, y, kind, owner);
}

void StartLaserSequence(World& world, int kind, double x, double y, int owner) {
  if (kind == 2 || kind == 3) StartSequence(world, x, y, kind, owner);
}

void StartChargeSequence(World& world, double x, double y, int boss) {
  StartSequence(world, x, y, 8, boss);
}

void StartLifeUpSequence(World& world, double x, double y, int player) {
  StartSequence(world, x, y, 9, player);
}

void RunEffectSequences(World& world) {
  for (int kind : kScriptOrder) {
    for (EffectSequence& seq : world.run.sequences) {
      if (seq.active <= 0 || seq.kind != kind) continue;
      kSequenceScripts[kind](world, seq);
      if (HasEnded(seq)) seq.active = 0;
      seq.age += 1;
    }
  }
}
