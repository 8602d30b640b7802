// The characters' bodies: placements, movement with refused steps at the
// bounds, the collision pass, the hit and entering sequences, and what happens
// when a character has lost its last life.
#include "player/player.h"

#include <cmath>

#include "world/world.h"
#include "bullet/bullet.h"
#include "effect/effects.h"
#include "effect/sequences.h"
#include "field/field.h"
#include "world/sound_requests.h"
#include "input/pad.h"

namespace {

// Steps each character's body once a frame. MovePlayer turns held directions into steps that are
// refused at the bounds and keeps the distance actually moved in vx and vy, and UpdatePlayer
// shifts the rectangle by that distance before the collision pass and the state step. A hit sets
// the hit state with timer 0. StepPlayerState takes the life and power on that step and leaves the
// timer at 1, which is when CheckPlayersOut looks for a life count below 0.
constexpr double kHitSize = 10.0;
constexpr double kStartSpeed = 4.0;
constexpr int kHitFrames = 30;
constexpr int kEnteringFrames = 240;
constexpr int kFlyInFrames = 60;
constexpr double kFlyInSpeed = 3.0;
constexpr int kPowerLostPerHit = 10;

void PlaceRectAround(PlayerRecord& player) {
  player.rect = CentredRect(player.x, player.y, player.hitWidth, player.hitHeight);
}

// Any positive hold count counts, so a direction acts on every frame it stays down;
// SwitchFormation acts only at count 1.
bool Held(World& world, const PlayerRecord& player, int action) {
  return CheckAction(world, player.playerNumber, action) > 0;
}

bool InsideField(double x, double y) {
  return x >= kPlayerMinX && x <= kPlayerMaxX && y >= kPlayerMinY && y <= kPlayerMaxY;
}

// A step that would leave the field is refused whole, never shortened.
void TryStep(PlayerRecord& player, double dx, double dy) {
  const double x = player.x + dx;
  const double y = player.y + dy;
  if (!InsideField(x, y)) return;
  player.x = x;
  player.y = y;
}

// ---- Collision pass ----

// Every further hazard found in the same pass repeats the hit; lives are only
// counted once, by the state step, because the timer stays at 0.
void HitPlayer(World& world, PlayerRecord& player) {
  player.state = kPlayerHit;
  player.stateTimer = 0;
  SpawnPlayerHitEffect(world, player);
  RequestSound(world, kSoundPlayerDeath);
}

void TestEnemies(World& world, PlayerRecord& player, const Rect& r) {
  for (const EnemyRecord& enemy : world.run.enemies) {
    if (enemy.active != 0 && RectsOverlap(enemy.rect, r)) {
      HitPlayer(world, player);
    }
    // A dead enemy's bullets still fly and still hurt.
    for (const BulletRecord& bullet : enemy.shotGroup.slots) {
      if (bullet.active != 0 && BulletHitsRect(bullet, r)) {
        HitPlayer(world, player);
      }
    }
  }
}

void CollectItem(World& world, PlayerRecord& player, ItemRecord& item) {
  switch (item.kind) {
    case kItemSpeed:
      // Speed grows by 0.5 per item with no cap here; a hit sets it back to the starting 4.
      player.speed += 0.5;
      RequestSound(world, kSoundItemSpeed);
      break;
    case kItemPower:
      player.power += 4;
      RequestSound(world, kSoundItemPower);
      break;
    case kItemLife:
      // A life over kMaxLives is refused, but the sound and icon sequence still play. For
      // playerNumber 1 at 4 lives after the gain, the icon's x is 22 + 276 + 72 = 370.
      if (player.lives < kMaxLives) player.lives += 1;
      RequestSound(world, kSoundLifeUp);
      // The place of the newest life icon on the status band.
      StartLifeUpSequence(world, 22.0 + 276.0 * int32_t{player.playerNumber} + 18.0 * player.lives,
                          467.0, player.playerNumber);
      break;
    default:
      break;
  }
  item.active = 0;
}

void TestItems(World& world, PlayerRecord& player, const Rect& r) {
  for (ItemRecord& item : world.run.items) {
    if (item.active != 0 && RectsOverlap(item.rect, r)) {
      CollectItem(world, player, item);
    }
  }
}

void TestBossBullets(World& world, PlayerRecord& player, const Rect& r) {
  for (const BossRecord& boss : world.run.bosses) {
    for (const BossShotGroup& group : boss.groups) {
      for (const BulletRecord& bullet : group.slots) {
        if (bullet.active != 0 && BulletHitsRect(bullet, r)) {
          HitPlayer(world, player);
        }
      }
    }
  }
}

void TestBossBodies(World& world, PlayerRecord& player, const Rect& r) {
  for (const BossRecord& boss : world.run.bosses) {
    // Only a fighting boss marked contactHarmful 1 hurts by touch; its bullets are tested in
    // TestBossBullets whatever its state.
    if (boss.state == kBossFighting && boss.contactHarmful == 1 &&
        RectsOverlap(boss.rect, r)) {
      HitPlayer(world, player);
    }
  }
}

// Blocks live in field coordinates: the rectangle is shifted by the scroll.
void TestBlocks(World& world, PlayerRecord& player, const Rect& r) {
  const Rect f = MovedRect(r, world.stage.scrollX, world.stage.scrollY);
  const BlockWindow window = ActiveBlockWindow(world);
  for (int row = window.row0; row < window.row1; ++row) {
    for (int column = window.column0; column < window.column1; ++column) {
      const BlockCell& cell = world.stage.blocks[row][column];
      if (cell.present != 0 && RectsOverlap(cell.rect, f)) {
        HitPlayer(world, player);
      }
      for (const BulletRecord& bullet : cell.bullets) {
        if (bullet.active != 0 && BulletHitsRect(bullet, f)) {
          HitPlayer(world, player);
        }
      }
    }
  }
}

// ---- Lives ----

void CheckOnePlayerOut(World& world, PlayerRecord& player, const PlayerRecord& other) {
  // The frame on which the hit was counted.
  if (player.state != kPlayerHit || player.stateTimer != 1 || player.lives >= 0) return;
  // A life count below 0 means the last one is gone, so a character still plays at 0 lives. The
  // test holds only while stateTimer is 1, right after the state step that counted the loss.
  SceneStateNumber& scene = world.process.sceneState;
  if (player.continues > 0) {
    // With a partner still flying the continue is taken without a question.
    if (other.state <= kPlayerOut) {
      // Only stage play and the boss fight switch to a continue scene; from any other scene the
      // continue is still spent.
      if (scene == kSceneStagePlay) scene = kSceneContinueStage;
      else if (scene == kSceneBossFight) scene = kSceneContinueBoss;
    }
    // State and timer are left as they are, so the hit sequence runs on and re-enters the
    // character with 3 lives and no power.
    player.continues -= 1;
    player.lives = 3;
    player.power = 0;
    return;
  }
  // With no continues left and a partner in any state above out, only this character drops out;
  // otherwise the run ends.
  if (other.state > kPlayerOut) {
    player.state = kPlayerOut;
    return;
  }
  scene = kSceneGameOver;
  RequestAllSoundsStop(world);
}

}  // namespace

void InitPlayerForRun(PlayerRecord& player, PlayerIndex playerNumber, double startY) {
  player.state = kPlayerPlaying;
  // The timer starts at 1, not 0, because the collision pass skips timer 0; this lets it test the
  // character from the first frame.
  player.stateTimer = 1;
  player.x = 100.0;
  player.y = startY;
  player.power = 0;
  player.lives = 3;
  player.continues = 3;
  player.chargeGauge = 0;
  player.animationFrame = 0;
  player.formation = 1;
  player.playerNumber = playerNumber;
  player.speed = kStartSpeed;
  player.drawScale = 1.0;
  player.drawAngle = 0.0;
  player.hitWidth = kHitSize;
  player.hitHeight = kHitSize;
  PlaceRectAround(player);
}

void InitAbsentPlayer(PlayerRecord& player) {
  player.state = kPlayerOut;
  player.stateTimer = 0;
  player.x = 0.0;
  player.y = 0.0;
  player.power = 0;
  player.lives = 0;
  player.continues = 0;
  player.chargeGauge = 0;
  player.animationFrame = 0;
  player.formation = 0;
  player.playerNumber = kSecondPlayer;
  player.speed = 0.0;
  player.drawScale = 0.0;
  player.drawAngle = 0.0;
  player.hitWidth = kHitSize;
  player.hitHeight = kHitSize;
  PlaceRectAround(player);
}

void PlacePlayerForStage(World& world, PlayerRecord& player, double startY) {
  if (player.state <= kPlayerOut) return;
  player.state = kPlayerEntering;
  player.stateTimer = 1;
  // The character starts off the left edge, and entering carries it in at 3 pixels a frame. It
  // reaches about x = −100 + 59 × 3 = 77, plus any vx left over on its first frame, before control
  // returns at timer 61.
  player.x = -100.0;
  player.y = startY;
  player.animationFrame = 0;
  player.chargeGauge = 0;
  player.drawAngle = 0.0;
  PlaceRectAround(player);
  if (world.process.stageIndex == kExtraStage) player.continues = 0;
}

void PlacePlayerForBossEntry(PlayerRecord& player) {
  player.x = 320.0;
  player.y = 200.0;
  // Timer 60: no flying in, controllable from the fight's second frame.
  player.state = kPlayerEntering;
  player.stateTimer = 60;
  PlaceRectAround(player);
}

void MovePlayer(World& world, PlayerRecord& player) {
  const bool left = Held(world, player, kActionLeft);
  const bool right = Held(world, player, kActionRight);
  const bool down = Held(world, player, kActionDown);
  const bool up = Held(world, player, kActionUp);
  // Diagonals keep the same overall speed: at speed 4 each axis moves 4 / √2 ≈ 2.83.
  const double divisor = (left || right) && (up || down) ? std::sqrt(2.0) : 1.0;
  const double s = player.speed / divisor;

  player.animationFrame = (player.stateTimer % 20) / 5;
  // In every state but playing, and while entering up to timer 60, the character drifts by vx and
  // vy with no bounds check. This is how the fly-in crosses the left edge.
  const bool controllable = player.state == kPlayerPlaying || (player.state == kPlayerEntering && player.stateTimer > 60);
  if (!controllable) {
    player.x += player.vx;
    player.y += player.vy;
    return;
  }
  if (up) {
    player.animationFrame += 4;
  } else if (down) {
    player.animationFrame += 8;
  }
  const double oldX = player.x;
  const double oldY = player.y;
  // Each axis is tried on its own, so at a corner a diagonal slides along the free edge. Left and
  // right held together cancel unless one of the two steps is refused.
  if (left) TryStep(player, -s, 0.0);
  if (right) TryStep(player, s, 0.0);
  if (down) TryStep(player, 0.0, s);
  if (up) TryStep(player, 0.0, -s);
  // vx and vy hold the distance actually moved, 0 for a refused step, so the rectangle follows the
  // centre exactly.
  player.vx = player.x - oldX;
  player.vy = player.y - oldY;
}

void SwitchFormation(World& world, PlayerRecord& player) {
  if (CheckAction(world, player.playerNumber, kActionSkip) != 1) return;
  player.formation = (player.formation + 1) % 3;
  for (OptionRecord& option : player.options) option.glideCounter = 0;
}

void CheckPlayerHits(World& world, PlayerRecord& player) {
  // Only a playing character past timer 0 that has stopped blinking is tested, so items too are
  // collected only then.
  if (player.state != kPlayerPlaying || player.stateTimer <= 0 || player.blinkTimer != 0) return;
  const Rect r = player.rect;
  // Every test runs even after a hit, so an item touched on the frame of a hit is still collected.
  TestEnemies(world, player, r);
  TestItems(world, player, r);
  TestBossBullets(world, player, r);
  TestBossBodies(world, player, r);
  TestBlocks(world, player, r);
}

void StepPlayerState(PlayerRecord& player) {
  switch (player.state) {
    case kPlayerHit:
      // Timer 0 is the counting step. Power 7 drops to −3 and is raised to 0, one life goes, and
      // speed returns to 4.
      if (player.stateTimer == 0) {
        player.power -= kPowerLostPerHit;
        if (player.power <= 0) player.power = 0;
        player.lives -= 1;
        player.speed = kStartSpeed;
      }
      // Timers 0 to 29 hold the character off-field at (−100, 240). At 30 it turns to entering
      // with timer 1, so a hit lasts 31 steps.
      if (player.stateTimer >= 0 && player.stateTimer < kHitFrames) {
        player.x = -100.0;
        player.y = 240.0;
        PlaceRectAround(player);
        player.stateTimer += 1;
      } else {
        player.stateTimer = 1;
        player.state = kPlayerEntering;
      }
      break;
    case kPlayerEntering:
      // Entering ends at timer 240. blinkTimer counts each entering frame and is cleared on
      // playing, which reopens the collision pass.
      if (player.stateTimer >= kEnteringFrames) {
        player.state = kPlayerPlaying;
        player.blinkTimer = 0;
        break;
      }
      if (player.stateTimer < kFlyInFrames) {
        player.vx = kFlyInSpeed;
        player.vy = 0.0;
      }
      player.blinkTimer += 1;
      player.stateTimer += 1;
      break;
    default:
      player.stateTimer += 1;
      break;
  }
}

void UpdatePlayer(World& world, PlayerRecord& player) {
  MovePlayer(world, player);
  if (player.state > kPlayerOut) {
    MoveRect(player.rect, player.vx, player.vy);
  }
  SwitchFormation(world, player);
  CheckPlayerHits(world, player);
  // The state step runs last, so a hit found this frame is counted in the same frame.
  StepPlayerState(player);
}

void CheckPlayersOut(World& world) {
  PlayerRecord* players = world.run.players;
  // Order matters when both characters lose their last life in one frame with no continues. The
  // first sees its partner still in the hit state and drops out; the second then sees the first
  // out and ends the game.
  CheckOnePlayerOut(world, players[kFirstPlayer], players[kSecondPlayer]);
  CheckOnePlayerOut(world, players[kSecondPlayer], players[kFirstPlayer]);
}
