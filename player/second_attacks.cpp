// The second character's attacks: the first character's tap volley, and a
// charged release that leaves a small damage area in front of the character and
// flings ten anchors on chains around it, which are reeled back in.
#include "player/second_attacks.h"

#include <cmath>
#include <iterator>

#include "world/exact_math.h"
#include "world/geometry.h"
#include "world/world.h"
#include "bullet/player_shot.h"
#include "effect/effects.h"
#include "world/sound_requests.h"
#include "input/pad.h"
#include "platform/platform.h"
#include "player/first_attacks.h"

namespace {

constexpr double kShotMinX = -50.0;
constexpr double kShotMaxX = 690.0;
constexpr double kShotMinY = -50.0;
constexpr double kShotMaxY = 530.0;

constexpr int kSwirlFrom = kChargeFull;

constexpr int kSpecialDamage = 200;
constexpr double kSpecialAhead = 100.0;
constexpr double kSpecialSize = 20.0;

constexpr int kAnchorImage = 1;
constexpr int kAnchorDamage = 50;
constexpr double kAnchorStep = 2.0 * kPi / kAnchorCount;
constexpr double kAnchorStart = 50.0;    // distance from the character when thrown
constexpr double kAnchorSpeed = 12.0;
constexpr double kAnchorSize = 100.0;
constexpr int kAnchorReelFrom = 20;
constexpr int kAnchorStopAt = 40;
constexpr double kAnchorReelDivisor = 20.0;

// Polar part of a shot's motion, added to its Cartesian velocity.
double PolarX(const ShotRecord& shot) { return ExactCos(shot.angle) * shot.polarSpeed; }
double PolarY(const ShotRecord& shot) { return ExactSin(shot.angle) * shot.polarSpeed; }

bool ShotLeft(const ShotRecord& shot) {
  return shot.x < kShotMinX || shot.x > kShotMaxX || shot.y < kShotMinY || shot.y > kShotMaxY;
}

// ---- Charge effects: the inward rings, by ChargeBursts::inward ----

using BurstRoutine = void (*)(World& world, double x, double y);

void NoBurst(World&, double, double) {}

constexpr BurstRoutine kInwardBurstTable[] = {
    NoBurst,                 // 0 none
    SpawnInwardBurst,        // 1 every 20 gauge steps
    SpawnInwardBurstOffset,  // 2 half-way between, turned
};
static_assert(std::size(kInwardBurstTable) == 3);

void ChargeWhileHeld(World& world, PlayerRecord& player) {
  if (player.special.active == 0) player.chargeGauge += 1;
  if (player.chargeGauge == kChargeSoundAt) RequestSound(world, kSoundKolvaCharge);
  const ChargeBursts bursts = ChargeBurstsAt(player.chargeGauge);
  kInwardBurstTable[bursts.inward](world, player.x, player.y);
  if (bursts.swirl) SpawnSwirlBurst(world, player.x, player.y);
}

void ReleaseCharge(World& world, PlayerRecord& player) {
  RequestSoundStop(world, kSoundKolvaCharge);
  // Short taps add up until the visible charge begins.
  if (player.chargeGauge < kChargeVisibleFrom) return;
  const bool full = player.chargeGauge >= kChargeFull;
  player.chargeGauge = 0;
  if (full) LaunchSecondSpecial(world);
}

// ---- Anchors ----

// Anchor i leaves 50 pixels out from the character, on its tenth of the circle.
void ThrowAnchor(PlayerRecord& player, int i) {
  const int slot = FindFreeMainShot(player);
  if (slot < 0) return;
  const double a = i * kAnchorStep;
  FillShot(player.mainShots[slot],
           {.damage = kAnchorDamage, .image = kAnchorImage, .blend = kBlendAlpha, .amount = 255,
            .attached = 1, .scale = 1.0, .angle = a, .drawAngle = a, .polarSpeed = kAnchorSpeed,
            .x = player.x + kAnchorStart * ExactCos(a), .y = player.y + kAnchorStart * ExactSin(a),
            .vx = 0.0, .vy = 0.0, .w = kAnchorSize, .h = kAnchorSize});
}

// Out for 20 frames, then pulled a twentieth of the way back to wherever the
// character is now, each frame, then held still until the area ends.
void SteerAnchor(World& world, const PlayerRecord& player, ShotRecord& anchor) {
  if (anchor.age < kAnchorReelFrom) {
    SpawnAnchorTrail(world, anchor.x, anchor.y, anchor.angle);
  } else if (anchor.age < kAnchorStopAt) {
    const double dx = anchor.x - player.x;
    const double dy = anchor.y - player.y;
    anchor.angle = ExactAtan2(dy, dx);
    anchor.drawAngle = anchor.angle;
    anchor.polarSpeed = -std::sqrt(dx * dx + dy * dy) / kAnchorReelDivisor;
  } else if (anchor.age == kAnchorStopAt) {
    anchor.polarSpeed = 0.0;
  }
}

}  // namespace

ChargeBursts ChargeBurstsAt(int32_t gauge) {
  ChargeBursts bursts = {0, false};
  if (gauge < kChargeVisibleFrom) return bursts;
  if (gauge % 20 == 0) {
    bursts.inward = 1;
  } else if (gauge % 20 == 10) {
    bursts.inward = 2;
  }
  bursts.swirl = gauge >= kSwirlFrom && gauge % 10 == 0;
  return bursts;
}

void FireSecondVolley(World& world) {
  PlayerRecord& player = world.run.players[kSecondPlayer];
  bool wasFree[kMainShotCount];
  for (int k = 0; k < kMainShotCount; ++k) wasFree[k] = player.mainShots[k].active == 0;
  FireMainVolley(world, player);
  // A slot last used by an anchor must not keep its chain or its polar motion.
  for (int k = 0; k < kMainShotCount; ++k) {
    ShotRecord& shot = player.mainShots[k];
    if (!wasFree[k] || shot.active == 0) continue;
    shot.attached = 0;
    shot.drawAngle = 0.0;
    shot.polarSpeed = 0.0;
  }
}

void MoveSecondMainShots(PlayerRecord& player) {
  for (ShotRecord& shot : player.mainShots) {
    if (shot.active != 1) continue;
    shot.x += shot.vx + PolarX(shot);
    shot.y += shot.vy + PolarY(shot);
    shot.age += 1;
    // Anchors may fly anywhere on their chains; they go when the area goes.
    if (shot.attached == 0 ? ShotLeft(shot) : player.special.active == 0) shot.active = 0;
  }
}

void MoveSecondMainShotRects(PlayerRecord& player) {
  for (ShotRecord& shot : player.mainShots) {
    if (shot.active <= 0) continue;
    const double dx = shot.vx + PolarX(shot);
    const double dy = shot.vy + PolarY(shot);
    MoveRect(shot.rect, dx, dy);
  }
}

void StepSecondCharge(World& world) {
  PlayerRecord& player = world.run.players[kSecondPlayer];
  if (player.state <= kPlayerOut) return;
  const int32_t shot = CheckAction(world, kSecondPlayer, kActionShot);
  if (shot > 0) {
    ChargeWhileHeld(world, player);
  } else if (shot == 0) {
    ReleaseCharge(world, player);
  }
}

// The area stays where it was placed, 100 pixels ahead of the release point.
void LaunchSecondSpecial(World& world) {
  PlayerRecord& player = world.run.players[kSecondPlayer];
  ShotRecord& special = player.special;
  FillShot(special, {.damage = kSpecialDamage, .image = 0, .blend = kBlendAdd, .amount = 255,
                     .attached = 0, .scale = 1.0, .angle = 0.0, .drawAngle = 0.0,
                     .polarSpeed = 0.0, .x = player.x + kSpecialAhead, .y = player.y, .vx = 0.0,
                     .vy = 0.0, .w = kSpecialSize, .h = kSpecialSize});
}

void StepAnchorBurst(World& world) {
  PlayerRecord& player = world.run.players[kSecondPlayer];
  ShotRecord& special = player.special;
  if (special.active == 0) return;
  if (special.age >= 0 && special.age < kAnchorCount) ThrowAnchor(player, special.age);
  // The throw is heard with the burst, even when the first anchor finds no slot.
  if (special.age == 0) RequestSound(world, kSoundKolvaSpecial);
  for (ShotRecord& shot : player.mainShots) {
    if (shot.active != 0 && shot.attached != 0) SteerAnchor(world, player, shot);
  }
  special.age += 1;
  if (special.age >= kSecondSpecialFrames) special.active = 0;
}

void StepSecondAttacks(World& world) {
  PlayerRecord& player = world.run.players[kSecondPlayer];
  if (player.state > kPlayerOut && CheckAction(world, kSecondPlayer, kActionShot) == 1) {
    FireSecondVolley(world);
  }
  MoveSecondMainShots(player);
  MoveSecondMainShotRects(player);
  StepSecondCharge(world);
  StepAnchorBurst(world);
  MoveSpecialRect(player);
}
