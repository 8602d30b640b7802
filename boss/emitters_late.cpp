// The boss emitters of kinds 17-33: bending shots, discs, short beams, fans,
// comets, saucers, the pinwheel, and the extra-stage boss's rings, orb and
// fountain. Same contract as the earlier kinds: fire on exact counter values,
// then update the group's bullets, before they move.
#include "world/exact_math.h"
#include "world/random.h"
#include "world/aiming.h"
#include "world/world.h"
#include "boss/boss.h"
#include "boss/emitters.h"
#include "effect/effects.h"
#include "effect/sequences.h"
#include "world/sound_requests.h"

namespace {

// Bullet modes: what a bullet is to the emitter that fired it. Each emitter
// reads only its own group's bullets, so the numbers repeat between emitters.
constexpr int32_t kModePlain = 0;         // an ordinary shot (the fountain's drops)
constexpr int32_t kModeArm = 1;           // the pinwheel: an arm's bullet
constexpr int32_t kModeArmShadow = 2;     //   and its shadow
constexpr int32_t kModeRingShot = 2;      // rings: a shot that speeds up
constexpr int32_t kModeOrb = 3;           // the homing orb
constexpr int32_t kModeOrbShadow = 4;     //   and its shadow
constexpr int32_t kModeCarrier = 10;      // short beams: the carrier the strip hangs off
constexpr int32_t kModeComet = 10;        // comets: the head,
constexpr int32_t kModeCometTrail = 20;   //   its trail
constexpr int32_t kModeCometBurst = 30;   //   and its burst at a side wall
constexpr int32_t kModeDisc = 10;         // a bouncing disc
constexpr int32_t kModeFanShadow = 10;    // half ring fans: a shadow,
constexpr int32_t kModeShimmering = 11;   //   and a bullet that shimmers
constexpr int32_t kModeSaucer = 10;       // a saucer,
constexpr int32_t kModeSaucerShot = 11;   //   and its aimed shots
constexpr int32_t kModeLineShot = 10;     // five-way fan, eight-way star: read by nothing
constexpr int32_t kModeArmSpray = 10;     // the pinwheel: a tip's spray, no arm

int Counter(const BossRecord& b, int g) { return b.groups[g].header.counter; }
bool Firing(const BossRecord& b, int g) { return b.groups[g].header.doneFlag == 0; }

// ---- Short beams: kinds 19, 29 beside the boss; 24, 25 below and above ----

// Two carriers left still where the boss stood; the strip hurts for ages 30-59.
void RunShortSideBeam(World& world, BossRecord& b, int g, double offset) {
  ShotGroupHeader& h = b.groups[g].header;
  if (h.counter == 0 && h.doneFlag == 0) {
    RequestSound(world, kSoundBossSideBeam);
    for (int k = 0; k < 2; ++k) {
      const BulletRecord* carrier = FireBossBullet(
          world, b, g, {.x = b.x + offset, .y = b.y, .set = 4, .colour = 0, .blend = kBlendAdd,
                        .amount = 0, .mode = kModeCarrier});
      if (carrier == nullptr) continue;
      SpawnFlickerPair(world, carrier->x, carrier->y);
      SpawnFlickerDot(world, carrier->x, carrier->y);
    }
  }
  if (h.counter == 10) h.doneFlag = 1;
  ForEachActiveBullet(b.groups[g], [](BulletRecord& carrier, int) {
    if (carrier.mode != kModeCarrier) return;
    if (carrier.age == 30) {
      carrier.hitWidth = 540;
      carrier.hitHeight = 20;
    }
    if (carrier.age == 60) {
      carrier.hitWidth = 0;
      carrier.hitHeight = 0;
    }
    CentreBulletRect(carrier);
  });
}

// One carrier that follows the boss, with a strip of 300 hanging off it.
void RunShortVerticalBeam(World& world, BossRecord& b, int g, double dy, int sequence) {
  if (Counter(b, g) == 0 && Firing(b, g)) {
    RequestSound(world, kSoundBossShortBeam);
    const BulletRecord* carrier =
        FireBossBullet(world, b, g, {.x = b.x, .y = b.y + dy, .set = 4, .colour = 0,
                                     .blend = kBlendAdd, .amount = 0, .mode = kModeCarrier,
                                     .window = 0});
    if (carrier != nullptr) StartEffectSequence(world, carrier->x, carrier->y, sequence,
                                                b.slotNumber);
  }
  const bool up = dy < 0;
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& c, int) {
    if (c.mode != kModeCarrier) return;
    if (c.age < 30) {
      c.hitWidth += 1;
      c.hitHeight = 300;
    } else if (c.age < 250) {
      c.hitWidth = 30;
      c.hitHeight = 300;
    } else if (c.age < 300) {
      c.hitWidth -= 0.6;
    }
    c.rect.left = c.x - c.hitWidth / 2;
    c.rect.right = c.x + c.hitWidth / 2;
    c.rect.top = up ? c.y - c.hitHeight : c.y;
    c.rect.bottom = up ? c.y : c.y + c.hitHeight;
    FollowBoss(c, b);
  });
}

// ---- Comets: kinds 22 and 23 ----

struct CometPlan {
  double directions[2];
  int32_t colour;
  bool sound;
  bool shadows;  // a dark copy under every trail and burst bullet
};

// A trail or burst bullet, with its shadow first when the plan has them.
void FireCometPiece(World& world, BossRecord& b, int g, const CometPlan& plan, BulletShot piece) {
  if (plan.shadows) {
    BulletShot shadow = piece;
    shadow.set = 7;
    shadow.colour = 9;
    shadow.blend = kBlendAlpha;
    shadow.amount = 50;
    shadow.scale = 1.01;
    FireBossBullet(world, b, g, shadow);
  }
  piece.set = 2;
  piece.colour = plan.colour;
  piece.blend = kBlendAdd;
  piece.amount = 255;
  piece.scale = 1;
  FireBossBullet(world, b, g, piece);
}

void StepComet(World& world, BossRecord& b, int g, const CometPlan& plan, BulletRecord& comet) {
  if (comet.age < 30) comet.speed += 1.0 / 6;
  FireCometPiece(world, b, g, plan,
                 {.x = comet.x, .y = comet.y, .angle = comet.angle, .w = 16, .h = 16,
                  .mode = kModeCometTrail});
  // Only the side walls burst a comet; off the top or bottom it just goes.
  if (comet.x >= kFieldWidth - 8 || comet.x < 8) {
    comet.active = 0;
    for (int n = 0; n < 8; ++n) {
      FireCometPiece(world, b, g, plan,
                     {.x = comet.x, .y = comet.y, .angle = n * kPi / 4, .speed = 3, .w = 16,
                      .h = 16, .mode = kModeCometBurst});
    }
  }
}

void RunComets(World& world, BossRecord& b, int g, const CometPlan& plan) {
  if (Counter(b, g) == 0 && Firing(b, g)) {
    if (plan.sound) RequestSound(world, kSoundBossComets);
    for (const double direction : plan.directions) {
      for (int k = 0; k < 2; ++k) {
        const double angle = direction + (kPi / 4 * RandomUnit(world) - kPi / 8);
        FireBossBullet(world, b, g,
                       {.x = b.x, .y = b.y, .angle = angle, .speed = 1, .set = 2,
                        .colour = plan.colour, .blend = kBlendAdd, .amount = 0, .w = 16, .h = 16,
                        .mode = kModeComet});
      }
    }
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& bullet, int) {
    if (bullet.mode == kModeComet) {
      StepComet(world, b, g, plan, bullet);
    } else if (bullet.mode == kModeCometTrail) {
      if (bullet.age < 30) {
        bullet.scale -= 1.0 / 30;
      } else {
        bullet.active = 0;
      }
    }
  });
}

// ---- Accelerating rings: kinds 30 and 31 ----

void FireRing(World& world, BossRecord& b, int g, int32_t set) {
  for (int n = 0; n < 20; ++n) {
    const int32_t colour = GetRand(world, 8);
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = n * kPi / 10, .speed = 1, .set = set,
                    .colour = colour, .blend = kBlendAdd, .amount = 255, .w = 10, .h = 10,
                    .mode = kModeRingShot, .window = 0, .turn = 1, .spark = true});
  }
}

void Accelerate(BossShotGroup& group, double perFrame) {
  ForEachActiveBullet(group, [perFrame](BulletRecord& bullet, int) {
    if (bullet.mode == kModeRingShot && bullet.age < 60) bullet.speed += perFrame;
  });
}

}  // namespace

// Shots fired away from the middle line; while the boss is in the upper half,
// every shot of the group bends towards straight down (its sprite does not turn).
void EmitBendingShots(World& world, BossRecord& b, int g) {
  const int c = Counter(b, g);
  if (c >= 0 && c < 600 && c % 30 == 0 && Firing(b, g)) {
    const double phi = RandomSpread(world, kPi / 4);
    const double angle = b.y >= 240 ? phi - kHalfPi : phi + kHalfPi;
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = angle, .speed = 5, .set = 6, .colour = 9,
                    .blend = kBlendAlpha, .amount = 60, .scale = 0.5, .w = 10, .h = 10,
                    .spark = true});
    const int32_t colour = GetRand(world, 9);
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = angle, .speed = 5, .set = 3, .colour = colour,
                    .blend = kBlendAdd, .amount = 255, .w = 10, .h = 10, .spark = true});
    RequestSound(world, kSoundBossShotUp);
  }
  if (b.y >= 240) return;
  ForEachActiveBullet(b.groups[g], [](BulletRecord& bullet, int) {
    bullet.angle += (kHalfPi - bullet.angle) / 30;
  });
}

// Spinning discs that bounce inside the field six times, then fly straight out.
void EmitBouncingDiscs(World& world, BossRecord& b, int g) {
  const int c = Counter(b, g);
  if (c >= 0 && c < 600 && c % 100 == 0 && Firing(b, g)) {
    const double vx = 3 + RandomSpread(world, 1);
    const double vy = 3 + RandomSpread(world, 1);
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y + 50, .set = 6, .colour = 2, .w = 60, .h = 60,
                    .mode = kModeDisc, .window = 0, .vx = vx, .vy = vy, .emitterInt = 0,
                    .spark = true});
    RequestSound(world, kSoundBossDisc);
  }
  ForEachActiveBullet(b.groups[g], [](BulletRecord& disc, int) {
    if (disc.mode != kModeDisc || disc.emitterInt >= 6) return;
    disc.drawAngle += kPi / 30;
    if (disc.x > 600 || disc.x < 50) {
      disc.emitterInt += 1;
      disc.vx = -disc.vx;
    }
    if (disc.y >= 400 || disc.y < 30) {
      disc.emitterInt += 1;
      disc.vy = -disc.vy;
    }
  });
}

void EmitShortBeamLeft(World& world, BossRecord& b, int g) {
  RunShortSideBeam(world, b, g, -270);
}

void EmitShortBeamRight(World& world, BossRecord& b, int g) {
  RunShortSideBeam(world, b, g, 270);
}

// Opens away from the nearer side wall.
void EmitFiveWayFan(World& world, BossRecord& b, int g) {
  if (Counter(b, g) != 0) return;
  RequestSound(world, kSoundBossLines);
  if (!Firing(b, g)) return;
  const double first = b.x >= 320 ? 3 * kPi / 4 : -kPi / 4;
  for (int n = 0; n < 5; ++n) {
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = n * kPi / 10 + first, .speed = 3, .set = 1,
                    .colour = 0, .blend = kBlendAdd, .amount = 255, .w = 16, .h = 16,
                    .mode = kModeLineShot});
  }
}

// Eight directions every other frame for 40 frames: eight streams of twenty.
void EmitEightWayStar(World& world, BossRecord& b, int g) {
  const int c = Counter(b, g);
  if (c == 0) RequestSound(world, kSoundBossStar);
  if (c < 0 || c > 38 || c % 2 != 0 || !Firing(b, g)) return;
  for (int n = 0; n < 8; ++n) {
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = n * kPi / 4, .speed = 3, .set = 2,
                    .colour = 2, .blend = kBlendAdd, .amount = 255, .w = 16, .h = 16,
                    .mode = kModeLineShot});
  }
}

void EmitCometsDown(World& world, BossRecord& b, int g) {
  RunComets(world, b, g,
            {.directions = {5 * kPi / 6, kPi / 6}, .colour = 2, .sound = true, .shadows = true});
}

void EmitCometsUp(World& world, BossRecord& b, int g) {
  RunComets(world, b, g,
            {.directions = {-5 * kPi / 6, -kPi / 6}, .colour = 5, .sound = false,
             .shadows = false});
}

void EmitShortBeamDown(World& world, BossRecord& b, int g) {
  RunShortVerticalBeam(world, b, g, 50, kSequenceShortLaserDown);
}

void EmitShortBeamUp(World& world, BossRecord& b, int g) {
  RunShortVerticalBeam(world, b, g, -50, kSequenceShortLaserUp);
}

// Half rings opening to the right, each bullet over a faint shadow; the bodies
// shimmer.
void EmitHalfRingFans(World& world, BossRecord& b, int g) {
  const int c = Counter(b, g);
  if (c >= 0 && c < 300 && c % 60 == 0 && Firing(b, g)) {
    for (int n = 0; n < 20; ++n) {
      FireBossBullet(world, b, g,
                     {.x = b.x, .y = b.y, .angle = n * kPi / 19 - kHalfPi, .speed = 1.5,
                      .set = 6, .colour = 9, .blend = kBlendAlpha, .amount = 50, .scale = 0.1,
                      .mode = kModeFanShadow});
    }
    for (int n = 0; n < 20; ++n) {
      FireBossBullet(world, b, g,
                     {.x = b.x, .y = b.y, .angle = n * kPi / 19 - kHalfPi, .speed = 1.5,
                      .set = 1, .colour = 5, .blend = kBlendAdd, .amount = 255, .w = 16, .h = 16,
                      .mode = kModeShimmering});
    }
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& bullet, int) {
    if (bullet.mode != kModeShimmering) return;
    bullet.blendAmount = static_cast<int32_t>(200 + RandomSpread(world, 50));
  });
}

// Saucers cross from the right along both edges, each firing an aimed pair
// every 150 frames; past age 100 they may fire from beyond the left edge.
void EmitSaucers(World& world, BossRecord& b, int g) {
  const int c = Counter(b, g);
  if (c == 0) RequestSound(world, kSoundBossSaucers);
  if (c >= 0 && c < 300 && c % 60 == 0 && Firing(b, g)) {
    for (const double y0 : {50.0, 430.0}) {
      FireBossBullet(world, b, g,
                     {.x = 700, .y = y0, .set = 10, .colour = 0, .w = 15, .h = 15,
                      .mode = kModeSaucer, .vx = -3});
    }
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& saucer, int) {
    if (saucer.mode != kModeSaucer || saucer.age % 150 != 0) return;
    const double aim = TargetPlayer(world, saucer.x, saucer.y);
    FireBossBullet(world, b, g,
                   {.x = saucer.x, .y = saucer.y, .angle = aim, .speed = 1.5, .set = 6,
                    .colour = 9, .blend = kBlendAlpha, .amount = 40, .scale = 0.1, .w = 15, .h = 15,
                    .mode = kModeSaucerShot});
    FireBossBullet(world, b, g,
                   {.x = saucer.x, .y = saucer.y, .angle = aim, .speed = 1.5, .set = 1,
                    .colour = 3, .blend = kBlendAdd, .amount = 255, .w = 15, .h = 15,
                    .mode = kModeSaucerShot});
  });
}

// Four arms of ten bullets fly out for 60 frames, then turn about the point
// they left from: inner bullets faster at first, all together from age 180.
// The tip of each arm sprays children late in the group's life.
void EmitPinwheel(World& world, BossRecord& b, int g) {
  if (Counter(b, g) == 0 && Firing(b, g)) {
    RequestSound(world, kSoundBossPinwheel);
    for (int a = 0; a < 4; ++a) {
      const double angle = a * kHalfPi + kPi / 4;
      for (int i = 0; i < 10; ++i) {
        const double speed = 0.8333333333333334 + 0.26666666666666666 * i;
        const double radius = 50 + 16 * i;
        FireBossBullet(world, b, g,
                       {.x = b.x, .y = b.y, .angle = angle, .speed = speed, .set = 6,
                        .colour = 9, .blend = kBlendAlpha, .amount = 50, .scale = 0.1, .w = 10,
                        .h = 10, .mode = kModeArmShadow, .window = 0, .turn = 1, .emitterInt = i,
                        .emitterReal = radius, .spark = true});
        const int32_t colour = GetRand(world, 5);
        FireBossBullet(world, b, g,
                       {.x = b.x, .y = b.y, .angle = angle, .speed = speed, .set = 5,
                        .colour = colour, .blend = kBlendAdd, .amount = 255, .scale = 0.15,
                        .w = 10, .h = 10, .mode = kModeArm, .window = 0, .turn = 1, .emitterInt = i,
                        .emitterReal = radius, .spark = true});
      }
    }
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& arm, int) {
    if (arm.mode != kModeArm && arm.mode != kModeArmShadow) return;
    if (arm.age == 60) {
      arm.speed = 0;
      arm.blendAmount = arm.mode == kModeArm ? 100 + GetRand(world, 50) : 80;
    }
    if (arm.age >= 61) {
      const double old = arm.angle;
      arm.angle += arm.age < 180 ? kTwoPi / (arm.emitterInt + 120) : kPi / 60;
      arm.vx = arm.emitterReal * (ExactCos(arm.angle) - ExactCos(old));
      arm.vy = arm.emitterReal * (ExactSin(arm.angle) - ExactSin(old));
    }
    if (arm.mode == kModeArm && arm.emitterInt == 9 && arm.age > 839 && arm.age % 7 == 0) {
      const int32_t colour = GetRand(world, 5);
      FireBossBullet(world, b, g,
                     {.x = arm.x, .y = arm.y, .angle = arm.angle, .speed = 3, .set = 1,
                      .colour = colour, .blend = kBlendAdd, .amount = 255, .w = 10, .h = 10,
                      .mode = kModeArmSpray, .window = 0, .turn = 1, .spark = true});
    }
  });
}

void EmitAcceleratingRing(World& world, BossRecord& b, int g) {
  if (Counter(b, g) == 0 && Firing(b, g)) {
    RequestSound(world, kSoundBossRing);
    FireRing(world, b, g, 1);
  }
  Accelerate(b.groups[g], 2.0 / 15);
}

void EmitTwoAcceleratingRings(World& world, BossRecord& b, int g) {
  const int c = Counter(b, g);
  if (c == 0) RequestSound(world, kSoundBossRing);
  if ((c == 0 || c == 10) && Firing(b, g)) FireRing(world, b, g, 2);
  Accelerate(b.groups[g], 0.2);
}

// An orb and its shadow that steer a tenth of the way towards the target each
// frame for 600 frames. The turn is not reduced to (-pi, pi], so when the aim
// crosses the +-pi line the orb swings the long way round.
void EmitHomingOrb(World& world, BossRecord& b, int g) {
  if (Counter(b, g) == 0 && Firing(b, g)) {
    const double aim = TargetPlayer(world, b.x, b.y);
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = aim, .speed = 1, .set = 6, .colour = 9,
                    .blend = kBlendAlpha, .amount = 55, .scale = 0.3, .mode = kModeOrbShadow,
                    .window = 0, .turn = 1, .spark = true});
    const int32_t colour = GetRand(world, 8);
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = aim, .speed = 1, .set = 5, .colour = colour,
                    .blend = kBlendAdd, .amount = 255, .scale = 0.3, .w = 10, .h = 10,
                    .mode = kModeOrb, .window = 0, .turn = 1, .spark = true});
    RequestSound(world, kSoundBossHomingOrb);
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& orb, int) {
    if (orb.mode != kModeOrb && orb.mode != kModeOrbShadow) return;
    if (orb.mode == kModeOrb) {
      orb.blendAmount = 200 + GetRand(world, 55);
      orb.drawAngle += kPi / 30;
    }
    if (orb.age < 600) orb.angle += (TargetPlayer(world, orb.x, orb.y) - orb.angle) / 10;
  });
}

// Shots thrown up and sideways that arc back down and never leave by the bounds.
void EmitFountain(World& world, BossRecord& b, int g) {
  const int c = Counter(b, g);
  if (c >= 0 && c < 300) {
    if (c % 10 == 0) RequestSound(world, kSoundBossShot);
    if (c % 4 == 0 && Firing(b, g)) {
      const double vx = RandomSpread(world, 10);
      const double vy = RandomSpread(world, 2) - 8;
      const int32_t colour = GetRand(world, 8);
      FireBossBullet(world, b, g,
                     {.x = b.x, .y = b.y, .set = 3, .colour = colour, .blend = kBlendAdd,
                      .amount = 255, .w = 40, .h = 40, .window = 0, .vx = vx, .vy = vy,
                      .turn = 1, .spark = true});
    }
  }
  ForEachActiveBullet(b.groups[g], [](BulletRecord& drop, int) {
    if (drop.mode == kModePlain) drop.vy += 0.1;
  });
}
