// The first character's attacks: volleys on a press, the charge while the
// button is held, and the companion's strike released at a full gauge.
#include "player/first_attacks.h"

#include "world/world.h"
#include "bullet/player_shot.h"
#include "world/handles.h"
#include "effect/effects.h"
#include "world/sound_requests.h"
#include "input/pad.h"
#include "platform/platform.h"

namespace {

// Main shots fly 12 pixels a frame toward larger x, with a 32 by 16 hit box.
constexpr double kShotSpeed = 12.0;
constexpr double kShotWidth = 32.0;
constexpr double kShotHeight = 16.0;
constexpr int kSingleShotDamage = 10;
constexpr int kDoubleShotDamage = 8;
constexpr int kDoubleShotPower = 10;
// The companion stays at x − 50, y − 20 from the character.
constexpr double kCompanionOffsetX = -50.0;
constexpr double kCompanionOffsetY = -20.0;
// Counts of the companion's strike: the special leaves on count 4, and the companion hides on
// count 20.
constexpr int kLaunchStep = 4;
constexpr int kStrikeEnd = 20;

// Returns false, firing nothing, when every main-shot slot is taken.
bool FireShot(PlayerRecord& player, double x, double y, int damage) {
  const int slot = FindFreeMainShot(player);
  if (slot < 0) return false;
  // The slot keeps its scale, chain, drawing angle and polar speed: the second
  // character's volley clears what an anchor left there.
  FillShot(player.mainShots[slot],
           {.damage = damage, .image = 0, .blend = kBlendAlpha, .amount = 255, .angle = 0.0,
            .x = x, .y = y, .vx = kShotSpeed, .vy = 0.0, .w = kShotWidth, .h = kShotHeight});
  return true;
}

bool ShotLeft(const ShotRecord& shot) {
  // A shot is gone once it passes 50 pixels beyond the box from 0,0 to 640,480.
  return shot.x < -50.0 || shot.x > 690.0 || shot.y < -50.0 || shot.y > 530.0;
}

bool SpecialLeft(const ShotRecord& special) {
  // The special gets a 100-pixel margin on the same bounds.
  return special.x > 740.0 || special.x < -100.0 || special.y > 580.0 || special.y < -100.0;
}

// The companion blinks slowly, then fast, while the gauge fills; steady when full.
void ShowChargeOnCompanion(CompanionRecord& companion, int gauge) {
  // Below 40, the companion shows when gauge % 10 is 6 to 9 (e.g. 7 shown, 12 hidden); from 40 to
  // 79 it shows one frame in four (43, 47, ...); at 80 it shows; above 80 its state is left as it
  // is.
  if (gauge < 40) {
    companion.state = gauge % 10 > 5 ? kCompanionShown : kCompanionHidden;
  } else if (gauge < kChargeFull) {
    companion.state = gauge % 4 == 3 ? kCompanionShown : kCompanionHidden;
  } else if (gauge == kChargeFull) {
    companion.state = kCompanionShown;
  }
}

void ChargeWhileHeld(World& world, PlayerRecord& player) {
  // The gauge grows only while no special is in flight and has no upper bound; the sound is
  // requested when it equals 20.
  if (player.special.active == 0) player.chargeGauge += 1;
  if (player.chargeGauge == kChargeSoundAt) RequestSound(world, kSoundBexaCharge);
  // Below 5 there are no particles, and the companion is left untouched.
  if (player.chargeGauge < kChargeVisibleFrom) return;
  const double x = player.x + kCompanionOffsetX;
  const double y = player.y + kCompanionOffsetY;
  SpawnChargeParticle(world, x, y);
  SpawnChargeParticle(world, x, y);
  ShowChargeOnCompanion(world.run.companion, player.chargeGauge);
}

void ReleaseCharge(World& world, PlayerRecord& player) {
  // Runs on every frame the button reads 0, so the stop is requested on each such frame.
  RequestSoundStop(world, kSoundBexaCharge);
  // Short taps add up until the visible charge begins.
  if (player.chargeGauge < kChargeVisibleFrom) return;
  CompanionRecord& companion = world.run.companion;
  // Only a full gauge strikes; a partial one from 5 up is lost and hides the companion.
  companion.state = player.chargeGauge >= kChargeFull ? kCompanionStriking : kCompanionHidden;
  // The counter restarts from 0 so that StepCompanion launches the special 4 steps later.
  companion.counter = 0;
  player.chargeGauge = 0;
}

}  // namespace

int FindFreeMainShot(const PlayerRecord& player) {
  return LowestFreeSlot(player.mainShots);
}

void FireMainVolley(World& world, PlayerRecord& player) {
  bool fired = false;
  if (player.power < kDoubleShotPower) {
    fired = FireShot(player, player.x, player.y, kSingleShotDamage);
  } else {
    fired = FireShot(player, player.x, player.y - 20.0, kDoubleShotDamage);
    // Only the upper shot's result decides the sound; with a single free slot, only the upper shot
    // flies.
    FireShot(player, player.x, player.y + 20.0, kDoubleShotDamage);
  }
  if (fired) RequestSound(world, kSoundBexaShot);
}

void MoveMainShots(PlayerRecord& player) {
  for (ShotRecord& shot : player.mainShots) {
    if (shot.active != 1) continue;
    shot.age += 1;
    shot.x += shot.vx;
    shot.y += shot.vy;
    if (ShotLeft(shot)) shot.active = 0;
  }
}

void MoveShotRect(ShotRecord& shot) {
  // Only the hit rectangle moves here; x and y move apart from it, in MoveMainShots and
  // MoveSpecial.
  MoveRect(shot.rect, shot.vx, shot.vy);
}

void MoveSpecialRect(PlayerRecord& player) {
  if (player.special.active != 0) MoveShotRect(player.special);
}

void MoveMainShotRects(PlayerRecord& player) {
  for (ShotRecord& shot : player.mainShots) {
    if (shot.active > 0) MoveShotRect(shot);
  }
}

void StepCharge(World& world) {
  PlayerRecord& player = world.run.players[kFirstPlayer];
  if (player.state <= kPlayerOut) return;
  // A value above 0 charges and 0 releases; a negative value leaves the gauge and companion alone.
  const int32_t shot = CheckAction(world, player.playerNumber, kActionShot);
  if (shot > 0) {
    ChargeWhileHeld(world, player);
  } else if (shot == 0) {
    ReleaseCharge(world, player);
  }
}

void SetUpCompanion(World& world) {
  const PlayerRecord& player = world.run.players[kFirstPlayer];
  CompanionRecord& companion = world.run.companion;
  companion.active = 1;
  companion.counter = 0;
  companion.state = kCompanionHidden;
  companion.drawScale = 1;
  companion.blend = kBlendAdd;
  companion.blendAmount = 200;
  companion.drawAngle = 0.0;
  companion.x = player.x + kCompanionOffsetX;
  companion.y = player.y + kCompanionOffsetY;
}

void StepCompanion(World& world) {
  const PlayerRecord& player = world.run.players[kFirstPlayer];
  CompanionRecord& companion = world.run.companion;
  // The counter runs, and the position follows the character, only while the companion is active.
  if (companion.active > 0) {
    companion.counter += 1;
    companion.x = player.x + kCompanionOffsetX;
    companion.y = player.y + kCompanionOffsetY;
  }
  if (companion.state == kCompanionStriking) {
    if (companion.counter == kLaunchStep) LaunchSpecial(world);
    if (companion.counter == kStrikeEnd) companion.state = kCompanionHidden;
  }
  // Frames 0 to 3, each held for 5 counts and repeating every 20; e.g. a counter of 13 gives frame
  // 2.
  companion.animationFrame = (companion.counter % 20) / 5;
}

// Fills the special at the character's position: 200 by 200, damage 100, moving 30 pixels a frame
// toward larger x.
void LaunchSpecial(World& world) {
  const PlayerRecord& player = world.run.players[kFirstPlayer];
  ShotRecord& special = world.run.players[kFirstPlayer].special;
  // The first character's special never turns, chains or flies by an angle:
  // those fields are left as they are.
  FillShot(special, {.damage = 100, .image = 0, .blend = kBlendAlpha, .amount = 255,
                     .scale = 1.0, .drawAngle = 0.0, .x = player.x, .y = player.y, .vx = 30.0,
                     .vy = 0.0, .w = 200.0, .h = 200.0});
  RequestSound(world, kSoundBexaSpecial);
}

void MoveSpecial(PlayerRecord& player) {
  ShotRecord& special = player.special;
  if (special.active == 0) return;
  special.age += 1;
  special.x += special.vx;
  special.y += special.vy;
  // The picture cycles through 0 to 3, changing every 5 frames of age.
  special.image = (special.age % 20) / 5;
  if (SpecialLeft(special)) special.active = 0;
}
