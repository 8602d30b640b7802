// The boss emitters of kinds 0-16 and the table of the whole family. An
// emitter runs once a frame for each group of its kind, before the group's
// bullets move: it fires on exact counter values, then updates the bullets it
// has already fired (the ones of this frame included).
#include <iterator>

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

// The length along their axis that the long beams' hit strips are stretched to from age 30. It is
// more than the field's 640 or 480, so a strip reaches past the edge from any carrier position.
constexpr double kLongBeam = 2000;

// ---- Kinds 0 and 1: lines of bullets that brake to a cruise ----

struct LinePlan {
  bool lowerRowsFromBoss;  // else the lower rows hang from the middle line y = 240
  double bandLeft;         // the 100-pixel band the bullets start in, from boss x
  int32_t colour;
};

// Counters 0-4 each fire four bullets: one heading right (vx 8) and one heading left in a lower
// row, and the same in an upper row. Once doneFlag is set at counter 20, the firing branch is
// skipped.
void RunLines(World& world, BossRecord& b, int g, const LinePlan& plan) {
  ShotGroupHeader& h = b.groups[g].header;
  const int c = h.counter;
  if (c == 0) RequestSound(world, kSoundBossLines);
  if (c >= 0 && c <= 4 && h.doneFlag == 0) {
    // The rows spread out in pairs: c = 0, 1, 2, 3, 4 give step 0, 20, 120, 140, 240.
    const double step = 20.0 * (c % 2) + 120.0 * (c / 2);
    const double lowerY = (plan.lowerRowsFromBoss ? b.y : 240) + step;
    const double upperY = b.y - step;
    for (const double rowY : {lowerY, upperY}) {
      for (const double dir : {1.0, -1.0}) {
        // Two random draws are taken per bullet, jitter then x, in this fixed order. Reordering
        // them changes which value each bullet gets.
        const double jitter = 10 * RandomUnit(world) - 5;
        const double x = b.x + plan.bandLeft + 100 * RandomUnit(world);
        FireBossBullet(world, b, g,
                       {.x = x, .y = rowY + jitter, .set = 1, .colour = plan.colour,
                        .blend = kBlendAlpha, .amount = 255, .scale = 1.3, .w = 15, .h = 15,
                        .drawAngle = dir * kHalfPi, .vx = 8 * dir, .spark = true});
      }
    }
  }
  if (c == 20) h.doneFlag = 1;
  // Each mode-0 bullet with age below 20 gets 0.3 taken off its speed. Counting the frame it was
  // fired in, that is twenty steps from vx 8 to a cruise of 2, in either direction.
  ForEachActiveBullet(b.groups[g], [](BulletRecord& bullet, int) {
    if (bullet.mode == 0 && bullet.age < 20) bullet.vx += bullet.vx > 0 ? -0.3 : 0.3;
  });
}

void EmitLinesLeft(World& world, BossRecord& b, int g) {
  RunLines(world, b, g, {.lowerRowsFromBoss = false, .bandLeft = -100, .colour = 7});
}
void EmitLinesRight(World& world, BossRecord& b, int g) {
  RunLines(world, b, g, {.lowerRowsFromBoss = true, .bandLeft = 0, .colour = 3});
}

// ---- Kinds 2 and 3: orbiting satellites that stream beams ----

void StepSatellite(World& world, BossRecord& b, int g, BulletRecord& s) {
  const ShotGroupHeader& h = b.groups[g].header;
  const double side = s.mode == 0 ? 1 : -1;
  // Over counters 240-959, 720 frames of pi/240 turn the pair one and a half times about the boss
  // at radius 40. The mode-1 satellite stays on the opposite point. The rectangle is re-centred
  // because x and y are set directly.
  if (h.counter >= 240 && h.counter < 960) {
    s.drawAngle += kPi / 240;
    s.x = b.x + side * 40 * ExactCos(s.drawAngle);
    s.y = b.y + side * 40 * ExactSin(s.drawAngle);
    CentreBulletRect(s);
  }
  // doneFlag only becomes 1 at counter 1, so the flicker and the streams never run on the frame
  // the satellites appear.
  if (h.doneFlag != 1) return;
  s.turn = GetRand(world, 1) != 0 ? 1 : 0;  // a mirror flicker
  // From age 1140 the satellite stops streaming and keeps its last brightness and scale.
  if (s.age >= 1140) return;
  s.blendAmount = static_cast<int32_t>(200 + RandomSpread(world, 50));
  // Thirty steps of 1/15 over ages 60-89 raise the stream scale from 0.8 to 2.8. Each stream
  // bullet copies the value current when it is fired.
  if (s.age >= 60 && s.age < 90) s.emitterReal += 1.0 / 15;
  if (s.age >= 1080) {
    // Sixty steps of 1/60 before age 1140 take one off the scale, so the three sizes end at 0,
    // 0.12 and 0.48.
    s.scale -= 1.0 / 60;
    s.blendAmount = static_cast<int32_t>(s.blendAmount - 8.5);
  }
  if (s.emitterInt != 0) return;
  // Only the innermost satellite of each side streams.
  const double a = s.drawAngle - kHalfPi;
  // Streams fly at 12 along drawAngle minus pi/2; at theta -pi/2 that is angle -pi, so vx is -12.
  // Their modes of 2 or 3 keep the update at the call below from treating a stream as a satellite,
  // even though later slots are visited.
  FireBossBullet(world, b, g,
                 {.x = s.x - 10, .y = s.y, .set = 0, .colour = 6, .blend = kBlendAdd, .amount = 100,
                  .scale = s.emitterReal, .w = 16, .h = 16, .mode = 2 + s.mode,
                  .drawAngle = s.drawAngle, .vx = 12 * ExactCos(a), .vy = 12 * ExactSin(a)});
}

// At counter 0, three satellites per side are fired on the same point, with scales 1, 1.12 and
// 1.48 (1 + 0.12·j²).
void RunOrbitBeams(World& world, BossRecord& b, int g, double theta) {
  ShotGroupHeader& h = b.groups[g].header;
  if (h.counter == 0 && h.doneFlag == 0) {
    RequestSound(world, kSoundBossOrbitBeams);
    for (int side = 0; side < 2; ++side) {
      const double sign = side == 0 ? 1 : -1;
      for (int j = 0; j < 3; ++j) {
        // emitterInt records j, so only the j = 0 satellite of each side streams.
        FireBossBullet(world, b, g,
                       {.x = b.x + sign * 40 * ExactCos(theta),
                        .y = b.y + sign * 40 * ExactSin(theta), .set = 6, .colour = 0,
                        .blend = kBlendAdd, .amount = 120, .scale = 1 + 0.12 * j * j, .w = 40,
                        .h = 40, .mode = side, .drawAngle = theta, .emitterInt = j,
                        .emitterReal = 0.8});
      }
    }
  }
  // This is the flag StepSatellite waits for before it flickers and streams.
  if (h.counter == 1) h.doneFlag = 1;
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& s, int) {
    if (s.mode == 0 || s.mode == 1) StepSatellite(world, b, g, s);
  });
}

// Satellites above and below; the streams start out to the left.
void EmitOrbitBeamsLeft(World& world, BossRecord& b, int g) {
  RunOrbitBeams(world, b, g, -kHalfPi);
}
void EmitOrbitBeamsRight(World& world, BossRecord& b, int g) {
  // With theta pi/2 the mode-0 satellite sits below the boss and its stream angle starts at 0, to
  // the right.
  RunOrbitBeams(world, b, g, kHalfPi);
}

// ---- Kinds 4 to 7 ----

bool Firing(const BossRecord& b, int g) { return b.groups[g].header.doneFlag == 0; }

// Fires at counters 0, 60, … 360: seven shots at speed 5, each aimed from the boss's current
// position.
void EmitAimedShots(World& world, BossRecord& b, int g) {
  const int c = b.groups[g].header.counter;
  if (c < 420 && c % 60 == 0 && Firing(b, g)) {
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = TargetPlayer(world, b.x, b.y), .speed = 5,
                    .set = 1, .colour = 7, .blend = kBlendAlpha, .amount = 255, .scale = 1.3,
                    .w = 15, .h = 15, .spark = true});
    // The sound is requested whether or not the group had a free slot.
    RequestSound(world, kSoundBossShot);
  }
}

// Rings placed ever closer to the boss (through it from the ring of c = 32),
// each turned a little further, that speed up as they leave.
void EmitClosingSpiral(World& world, BossRecord& b, int g) {
  const int c = b.groups[g].header.counter;
  if (c == 0) RequestSound(world, kSoundBossClosingSpiral);
  if (c >= 0 && c <= 58 && c % 2 == 0 && Firing(b, g)) {
    // The ring radius is c = 0 → 100, c = 30 → 0, c = 32 → about -6.7. A negative radius puts the
    // ring on the far side of the boss.
    const double rho = 100 - c * 3.3333333333333335;
    for (int m = 0; m < 8; ++m) {
      // Each ring is turned c·pi/20, so rings two counts apart are offset by pi/10.
      const double theta = m * kPi / 4 + c * kPi / 20;
      FireBossBullet(world, b, g,
                     {.x = b.x + rho * ExactCos(theta), .y = b.y + rho * ExactSin(theta),
                      .angle = theta, .speed = 2, .set = 1, .colour = 7, .blend = kBlendAlpha,
                      .amount = 255, .scale = 1.3, .w = 15, .h = 15, .mode = 1, .spark = true});
    }
  }
  // Over ages 0-29 a shot gains 0.1 a frame, going from speed 2 to about 5; age 90 then sets
  // exactly 5.
  ForEachActiveBullet(b.groups[g], [](BulletRecord& bullet, int) {
    if (bullet.mode != 1) return;
    if (bullet.age < 30) bullet.speed += 0.1;
    if (bullet.age == 90) bullet.speed = 5;
  });
}

// Fires nine shots, at counters 0 to 480 in steps of 60. Each starts at a random point on a circle
// of 30, flies at speed 2 towards the player plus a random spread, and as mode 2 spawns a glow
// effect at its position every frame it lives.
void EmitGlowingAimedShots(World& world, BossRecord& b, int g) {
  const int c = b.groups[g].header.counter;
  if (c < 540 && c % 60 == 0 && Firing(b, g)) {
    // The three draws are, in order, the start point, the aim and the spread.
    const double phi = RandomSpread(world, kTwoPi);
    const double angle = TargetPlayer(world, b.x, b.y) + RandomSpread(world, kPi / 3);
    FireBossBullet(world, b, g,
                   {.x = b.x + 30 * ExactCos(phi), .y = b.y + 30 * ExactSin(phi),
                    .angle = angle, .speed = 2, .set = 1, .colour = 7, .blend = kBlendAdd,
                    .amount = 255, .scale = 1.3, .w = 15, .h = 15, .mode = 2, .spark = true});
    RequestSound(world, kSoundBossGlowingShot);
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& bullet, int) {
    if (bullet.mode == 2) SpawnGlowEffect(world, bullet.x, bullet.y);
  });
}

// Ten shots on a circle of 40, one every other frame, for 20 frames of each 80.
void EmitTenShotSpiral(World& world, BossRecord& b, int g) {
  const int c = b.groups[g].header.counter;
  // The four 80-frame cycles of counters 0-319 each give ten shots (u = 0, 2, … 18).
  if (c < 0 || c >= 320) return;
  const int u = c % 80;
  if (u == 0) RequestSound(world, kSoundBossTenShotSpiral);
  // The sound above is requested at u = 0 even when the group no longer fires.
  if (u % 2 != 0 || u > 18 || !Firing(b, g)) return;
  // For example, u = 4 gives a = 2·2pi/9, 80 degrees.
  const double a = (u / 2) * kTwoPi / 9;
  const int32_t colour = GetRand(world, 9);
  FireBossBullet(world, b, g,
                 {.x = b.x + 40 * ExactCos(a), .y = b.y + 40 * ExactSin(a), .angle = a,
                  .speed = 5, .set = 3, .colour = colour, .scale = 1.3, .w = 15, .h = 15,
                  .spark = true});
}

// ---- Kinds 8 and 9: the long beams ----

// A beam is a carrier bullet whose rectangle is stretched over the laser its
// effect sequence draws. Carrier modes: 10 the vertical pair; 11 the left
// horizontal one, 12 the right one.
struct LongBeamPlan {
  double carrierDY;        // carriers hang this far below (+) or above (-) the boss
  int32_t verticalSequence;  // the long laser down or up
  int32_t carrierAmount;   // 0 invisible carriers, 255 the carrier sprite shows
  double randomBase;       // the random shots' middle direction
};

// Grows across over 30 frames from age 30, holds, then thins out by 0.6 a
// frame from `fadeAge`.
double BeamThickness(const BulletRecord& c, double current, int fadeAge) {
  // Grows by 1 a frame over ages 30-59, holds 30, then loses 0.6 a frame for 50 frames. The 50 ×
  // 0.6 exactly undoes the 30 it gained.
  if (c.age >= 30 && c.age < 60) return current + 1;
  if (c.age >= 60 && c.age < fadeAge) return 30;
  if (c.age >= fadeAge && c.age < fadeAge + 50) return current - 0.6;
  return current;
}

// The different fade ages line the pairs up. Vertical carriers fire at counter 30 and fade at age
// 850, horizontal ones fire at 90 and fade at 790, so both fades start 880 counts after counter 0
// when age counts from the firing frame.
void StepLongCarrier(BulletRecord& c, const BossRecord& b, bool stripUp) {
  const bool started = c.age >= 30;
  if (c.mode == 10) {
    // Mode 10 thickens across x, and its strip of 2000 hangs below the carrier, or above it when
    // stripUp is set.
    c.hitWidth = BeamThickness(c, c.hitWidth, 850);
    if (started) c.hitHeight = kLongBeam;
    c.rect.left = c.x - c.hitWidth / 2;
    c.rect.right = c.x + c.hitWidth / 2;
    c.rect.top = stripUp ? c.y - c.hitHeight : c.y;
    c.rect.bottom = stripUp ? c.y : c.y + c.hitHeight;
  } else {
    c.hitHeight = BeamThickness(c, c.hitHeight, 790);
    if (started) c.hitWidth = kLongBeam;
    // Each horizontal strip runs the way its own laser is drawn: mode 11 to
    // the left of its carrier, mode 12 to the right.
    c.rect.left = c.mode == 11 ? c.x - c.hitWidth : c.x;
    c.rect.right = c.mode == 11 ? c.x : c.x + c.hitWidth;
    c.rect.top = c.y - c.hitHeight / 2;
    c.rect.bottom = c.y + c.hitHeight / 2;
  }
  // Carriers take the boss's velocity, so the strips stay on the boss as it moves.
  FollowBoss(c, b);
}

void RunLongBeams(World& world, BossRecord& b, int g, const LongBeamPlan& plan) {
  const int c = b.groups[g].header.counter;
  // All carriers share this template: no hit size of their own, and amount 0 leaves them invisible
  // on the way down.
  const BulletShot carrier = {.set = 4, .colour = 0, .blend = kBlendAdd, .amount = plan.carrierAmount,
                            .mode = 10};
  // At counter 30 the two vertical carriers are placed 50 either side of the boss.
  if (c == 30) {
    RequestSound(world, kSoundBossLongBeams);
    for (const double s : {0.0, 100.0}) {
      BulletShot vertical = carrier;
      vertical.x = b.x - 50 + s;
      vertical.y = b.y + plan.carrierDY;
      // The laser drawing starts only when a slot was free, so a full group shows neither the hit
      // strip nor its laser.
      if (FireBossBullet(world, b, g, vertical) != nullptr) {
        StartEffectSequence(world, vertical.x, vertical.y, plan.verticalSequence, b.slotNumber);
      }
    }
  }
  if (c == 90) {
    for (int k = 0; k < 2; ++k) {
      BulletShot horizontal = carrier;
      horizontal.x = b.x - 50 + 100 * k;
      horizontal.y = b.y + plan.carrierDY;
      // k = 0 sits on the left with mode 11 and a strip running left, matching the laser to the
      // left. k = 1 is its mirror on the right.
      horizontal.angle = k * kPi;
      horizontal.mode = 11 + k;
      if (FireBossBullet(world, b, g, horizontal) != nullptr) {
        const int32_t laser = k == 0 ? kSequenceLaserToLeft : kSequenceLaserToRight;
        StartLaserSequence(world, laser, horizontal.x, horizontal.y, b.slotNumber);
      }
    }
  }
  // Fires random shots at counters 150, 180, … 780, 22 in all, each at speed 3 and spread around
  // the plan's base direction.
  if (c > 120 && c < 800 && c % 30 == 0 && Firing(b, g)) {
    const double angle = plan.randomBase + RandomSpread(world, kHalfPi);
    const int32_t colour = GetRand(world, 8);
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = angle, .speed = 3, .set = 1, .colour = colour,
                    .blend = kBlendAdd, .amount = 255, .w = 10, .h = 10, .mode = 1, .spark = true});
  }
  // The up version's carriers sit 20 above the boss, so its vertical strips extend upwards.
  const bool stripUp = plan.carrierDY < 0;
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& bullet, int) {
    if (bullet.mode >= 10 && bullet.mode <= 12) StepLongCarrier(bullet, b, stripUp);
  });
}

void EmitLongBeamsDown(World& world, BossRecord& b, int g) {
  RunLongBeams(world, b, g,
               {.carrierDY = 20, .verticalSequence = kSequenceLongLaserDown, .carrierAmount = 0,
                .randomBase = kHalfPi});
}
void EmitLongBeamsUp(World& world, BossRecord& b, int g) {
  RunLongBeams(world, b, g,
               {.carrierDY = -20, .verticalSequence = kSequenceLongLaserUp, .carrierAmount = 255,
                .randomBase = -kHalfPi});
}

// ---- Kinds 10 and 11: along the boss's facing ----

// A still head where the boss stood sends twenty pairs along the facing.
void EmitFacingStream(World& world, BossRecord& b, int g) {
  // The head is a still, invisible bullet (speed 0, scale 0, amount 0) aimed along the boss's
  // facing at counter 0.
  if (b.groups[g].header.counter == 0 && Firing(b, g)) {
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = b.moveAngle, .set = 4, .colour = 2,
                    .blend = kBlendAdd, .amount = 0, .scale = 0, .mode = 1, .spark = true});
    RequestSound(world, kSoundBossFacingStream);
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& head, int) {
    // A pair is fired at head ages 0, 4, … 76: twenty pairs in all. Being mode 10, the pairs are
    // never taken for heads.
    if (head.mode != 1 || head.age % 4 != 0 || head.age > 76) return;
    const BulletShot pair = {.x = head.x, .y = head.y, .angle = head.angle, .speed = 5, .w = 30,
                           .h = 30, .mode = 10, .spark = true};
    // The shadow is fired first, so it takes the lower slot and is drawn beneath the body, since
    // drawing follows slot order.
    BulletShot shadow = pair;
    shadow.set = 6;
    shadow.colour = 9;
    shadow.blend = kBlendAlpha;
    shadow.amount = 40;
    shadow.scale = 0.3;
    FireBossBullet(world, b, g, shadow);
    BulletShot body = pair;
    body.set = 4;
    body.colour = 0;
    body.blend = kBlendAdd;
    body.amount = 255;
    FireBossBullet(world, b, g, body);
  });
}

// Fires 27 shots, at counters 0 to 780 in steps of 30, randomly spread around the boss's
// moveAngle.
void EmitFacingSpread(World& world, BossRecord& b, int g) {
  const int c = b.groups[g].header.counter;
  if (c < 800 && c % 30 == 0 && Firing(b, g)) {
    const double angle = b.moveAngle + RandomSpread(world, kHalfPi);
    const int32_t colour = GetRand(world, 9);
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = angle, .speed = 5, .set = 2, .colour = colour,
                    .w = 10, .h = 10, .spark = true});
  }
}

// ---- Kind 12: a flower that opens around the boss and stays with it ----

void EmitFollowingFlower(World& world, BossRecord& b, int g) {
  // Fires 20 shadows and then 20 petals, pi/10 apart. The shadows go first so they take lower
  // slots and are drawn underneath.
  if (b.groups[g].header.counter == 0 && Firing(b, g)) {
    RequestSound(world, kSoundBossFlower);
    for (int n = 0; n < 20; ++n) {
      FireBossBullet(world, b, g,
                     {.x = b.x, .y = b.y, .angle = n * kPi / 10, .set = 6, .colour = 9,
                      .blend = kBlendAlpha, .amount = 50, .scale = 0.05, .w = 10, .h = 10,
                      .mode = 2, .window = 0, .turn = 1, .spark = true});
    }
    for (int n = 0; n < 20; ++n) {
      const int32_t colour = GetRand(world, 5);
      FireBossBullet(world, b, g,
                     {.x = b.x, .y = b.y, .angle = n * kPi / 10, .set = 5, .colour = colour,
                      .blend = kBlendAdd, .amount = 100, .scale = 0.05, .w = 10, .h = 10,
                      .mode = 1, .window = 0, .turn = 1, .spark = true});
    }
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& petal, int) {
    if (petal.mode != 1 && petal.mode != 2) return;
    // Over sixty frames the petals grow from 0.05 to 0.25 and the shadows to 0.22.
    if (petal.age < 60) {
      petal.speed = 5.0 / 3;
      petal.scale += petal.mode == 1 ? 1.0 / 300 : 0.0028333333333333335;
      return;
    }
    // From age 60 they stop and move only with the boss's velocity. Each frame the petals re-draw
    // their brightness and their scale of 0.3 ± 0.04.
    petal.speed = 0;
    if (petal.mode == 1) {
      petal.blendAmount = 100 + GetRand(world, 50);
      petal.scale = 0.3 + (0.08 * RandomUnit(world) - 0.04);
    } else {
      petal.blendAmount = 80;
    }
    FollowBoss(petal, b);
  });
}

// ---- Kinds 13 and 14: shots that speed up and half of which burst ----

void RunBursts(World& world, BossRecord& b, int g, double direction) {
  const int c = b.groups[g].header.counter;
  // Covers 600 counts: a randomly chosen burst sound every 10, and a shot every 3, 200 in all.
  // Each shot starts within 50 of the boss and moves in the plan's direction.
  if (c >= 0 && c < 600) {
    if (c % 10 == 0) {
      RequestSound(world, kSoundBossBurst + GetRand(world, kSoundBossBurstCount - 1));
    }
    if (c % 3 == 0 && Firing(b, g)) {
      const double phi = RandomSpread(world, kTwoPi);
      const double rho = RandomSpread(world, 50);
      const int32_t colour = GetRand(world, 9);
      FireBossBullet(world, b, g,
                     {.x = b.x + rho * ExactCos(phi), .y = b.y + rho * ExactSin(phi),
                      .angle = direction, .speed = 1, .set = 2, .colour = colour,
                      .blend = kBlendAdd, .amount = 255, .w = 10, .h = 10, .mode = 5,
                      .spark = true});
    }
  }
  // Over ages 0-59 a shot's speed goes from 1 to 6. At age 60 only shots in even slots burst, so
  // which ones split depends on which slots were free.
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& shot, int slot) {
    if (shot.mode != 5) return;
    if (shot.age < 60) {
      shot.speed += 1.0 / 12;
    } else if (shot.age == 60 && slot % 2 == 0) {
      const double angle = RandomSpread(world, kTwoPi);
      const int32_t colour = GetRand(world, 9);
      FireBossBullet(world, b, g,
                     {.x = shot.x, .y = shot.y, .angle = angle, .speed = 1, .set = 2,
                      .colour = colour, .blend = kBlendAdd, .amount = 255, .scale = 0.5, .w = 6,
                      .h = 6, .mode = 6, .spark = true});
      // The parent is freed only after its child is fired, so the child never reuses the parent's
      // slot.
      shot.active = 0;
    }
  });
}

void EmitFallingBursts(World& world, BossRecord& b, int g) { RunBursts(world, b, g, kHalfPi); }
void EmitRisingBursts(World& world, BossRecord& b, int g) { RunBursts(world, b, g, -kHalfPi); }

// ---- Kind 15: the giant beam on the side the boss faces ----

constexpr int32_t kSegmentColours[] = {0, 4, 8, 1, 5, 6, 2, 3, 7};

void EmitGiantBeam(World& world, BossRecord& b, int g) {
  const int c = b.groups[g].header.counter;
  // The beam stands 350 to the right when turn is 1, else 350 to the left.
  const double side = b.turn == 1 ? 350 : -350;
  if (c >= 0 && c < 240) {
    if (c % 10 == 0) {
      // The blast starts 100 pixels out and drifts back towards the boss.
      if (b.turn == 1) {
        SpawnBlastEffect(world, 1, b.x + 100, b.y);
      } else {
        SpawnBlastEffect(world, 0, b.x - 100, b.y);
      }
    }
    if (c == 0) {
      RequestSound(world, kSoundBossGiantBeam);
      SpawnWhiteFlash(world);
      if (Firing(b, g)) {
        // At counter 0, three glow parts (mode 5) are placed at the beam's end, and from then on
        // they only follow the boss.
        for (const int32_t colour : {6, 7, 8}) {
          FireBossBullet(world, b, g,
                         {.x = b.x + side, .y = b.y, .set = 6, .colour = colour,
                          .blend = kBlendAlpha, .amount = 80, .mode = 5, .turn = b.turn});
        }
      }
    }
    // A segment is fired at beats 0, 20, … 160 of each 180-count cycle. Within counters 0-239 that
    // is nine segments, then three more at 180, 200 and 220, each coloured from the table by beat
    // / 20.
    const int beat = c % 180;
    if (beat % 20 == 0 && beat <= 160 && Firing(b, g)) {
      FireBossBullet(world, b, g,
                     {.x = b.x + side, .y = b.y, .set = 7, .colour = kSegmentColours[beat / 20],
                      .blend = kBlendAdd, .amount = 1, .w = 800, .h = 150, .mode = 1,
                      .turn = b.turn});
    }
  }
  ForEachActiveBullet(b.groups[g], [&](BulletRecord& part, int) {
    if (part.mode == 5) {
      FollowBoss(part, b);
      return;
    }
    if (part.mode != 1) return;
    // The truncating cast adds 12 a frame, taking the amount from 1 to 241 by age 19.
    if (part.age < 20) {
      part.blendAmount = static_cast<int32_t>(part.blendAmount + 12.5);
    } else if (part.age < 60) {
      part.blendAmount = 255;
    } else if (part.age < 80) {
      // Falling, it loses 13 a frame (255 → 242 → 229 …) and ends at -4 by age 79.
      part.blendAmount = static_cast<int32_t>(part.blendAmount - 12.5);
    } else {
      // Each segment is freed at age 80, and the group can reuse its slot.
      part.active = 0;
      return;
    }
    part.scale = 1 + (0.06 * RandomUnit(world) - 0.03);
    FollowBoss(part, b);
  });
}

// Fires 27 shots straight up at speed 5, at counters 0 to 780 in steps of 30.
void EmitShotsUp(World& world, BossRecord& b, int g) {
  const int c = b.groups[g].header.counter;
  if (c < 800 && c % 30 == 0 && Firing(b, g)) {
    const int32_t colour = GetRand(world, 9);
    FireBossBullet(world, b, g,
                   {.x = b.x, .y = b.y, .angle = -kHalfPi, .speed = 5, .set = 3,
                    .colour = colour, .w = 10, .h = 10, .spark = true});
    RequestSound(world, kSoundBossShotUp);
  }
}

// Indexed by the group's kind. Kinds 17-33 are defined in emitters_late.cpp. Null entries fire
// nothing.
constexpr BossEmitter kBossEmitterTable[] = {
    EmitLinesLeft,             // 0
    EmitLinesRight,            // 1
    EmitOrbitBeamsLeft,        // 2
    EmitOrbitBeamsRight,       // 3
    EmitAimedShots,            // 4
    EmitClosingSpiral,         // 5
    EmitGlowingAimedShots,     // 6
    EmitTenShotSpiral,         // 7
    EmitLongBeamsDown,         // 8
    EmitLongBeamsUp,           // 9
    EmitFacingStream,          // 10
    EmitFacingSpread,          // 11
    EmitFollowingFlower,       // 12
    EmitFallingBursts,         // 13
    EmitRisingBursts,          // 14
    EmitGiantBeam,             // 15
    EmitShotsUp,               // 16
    EmitBendingShots,          // 17
    EmitBouncingDiscs,         // 18
    EmitShortBeamLeft,         // 19
    EmitFiveWayFan,            // 20
    EmitEightWayStar,          // 21
    EmitCometsDown,            // 22
    EmitCometsUp,              // 23
    EmitShortBeamDown,         // 24
    EmitShortBeamUp,           // 25
    EmitHalfRingFans,          // 26
    EmitSaucers,               // 27
    EmitPinwheel,              // 28
    EmitShortBeamRight,        // 29
    EmitAcceleratingRing,      // 30 (no phase starts it)
    EmitTwoAcceleratingRings,  // 31
    EmitHomingOrb,             // 32
    EmitFountain,              // 33
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 34-39
    nullptr, nullptr, nullptr, nullptr, nullptr,           // 40-44
    nullptr, nullptr, nullptr, nullptr, nullptr,           // 45-49
    nullptr, nullptr, nullptr, nullptr, nullptr,           // 50-54
    nullptr, nullptr, nullptr, nullptr, nullptr,           // 55-59
};
// The table must have exactly one entry per kind that RunBossEmitter accepts.
static_assert(std::size(kBossEmitterTable) == kBossEmitterTableSize);

}  // namespace

// The group index is used as given, so it must lie within boss.groups.
void RunBossEmitter(World& world, BossRecord& boss, int group) {
  const int kind = boss.groups[group].header.kind;
  if (kind < 0 || kind >= kBossEmitterTableSize) return;
  if (BossEmitter emit = kBossEmitterTable[kind]) emit(world, boss, group);
}
