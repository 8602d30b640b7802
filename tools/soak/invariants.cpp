/*
 * Checks one frame's world against bounds and finiteness rules and keeps the text of the first
 * rule that fails. CheckInvariants tests the scene state and player count itself, then passes one
 * shared Report to each area checker in a fixed order: players with their shots and options,
 * enemies with their bullet groups, effects and items, bosses with their groups, and finally the
 * stage map and its blocks. Every checker reports through Fail or Finite on that Report, so once
 * one rule has failed, the later calls write nothing. Positions are tested with std::isfinite, and
 * states and kinds against the ends of their tables.
 */
#include "tools/soak/invariants.h"

#include <cmath>
#include <cstdio>

#include "boss/boss.h"
#include "effect/effects.h"
#include "enemy/attacks.h"
#include "enemy/movement.h"
#include "field/blocks.h"
#include "game/scene.h"
#include "player/options.h"
#include "player/player.h"
#include "world/world.h"

namespace {

// The first broken rule; later ones are not looked for.
struct Report {
  // The caller's buffer; snprintf cuts the text to size and, when size is nonzero, always ends it
  // with a null.
  char* message;
  size_t size;
  bool broken = false;

  // A format may hold up to two %d. b defaults to 0, so a format with one %d simply ignores the
  // extra argument.
  void Fail(const char* format, int a, int b = 0) {
    // Returning here keeps the first message; without it, each later broken rule would overwrite
    // the text that names the first.
    if (broken) return;
    broken = true;
    std::snprintf(message, size, format, a, b);
  }
  // what is a format with one %d that index fills, e.g. "enemy %d is not finite" with index 3
  // gives "enemy 3 is not finite".
  void Finite(double x, double y, const char* what, int index) {
    if (!std::isfinite(x) || !std::isfinite(y)) Fail(what, index);
  }
};

// N is the group's slot count, so the same check serves enemy groups and boss groups of any size.
template <int N>
void CheckGroup(Report& r, const ShotGroup<N>& group, const char* owner, int index) {
  // The state must lie from idle to owner-gone inclusive. owner doubles as the message format, and
  // index fills its %d.
  if (group.header.state < kShotGroupIdle || group.header.state > kShotGroupOwnerGone) {
    r.Fail(owner, index);
  }
  // Inactive slots keep stale coordinates, so only active bullets are tested.
  for (const BulletRecord& bullet : group.slots) {
    if (bullet.active) r.Finite(bullet.x, bullet.y, owner, index);
  }
}

void CheckShots(Report& r, const PlayerRecord& player, int index) {
  for (const ShotRecord& shot : player.mainShots) {
    if (shot.active) r.Finite(shot.x, shot.y, "player %d: a main shot is not finite", index);
  }
  for (const ShotRecord& shot : player.optionShots) {
    if (shot.active) r.Finite(shot.x, shot.y, "player %d: an option shot is not finite", index);
  }
  for (const OptionRecord& option : player.options) {
    if (option.active) r.Finite(option.x, option.y, "player %d: an option is not finite", index);
  }
  if (player.special.active) {
    r.Finite(player.special.x, player.special.y, "player %d: the special is not finite", index);
  }
}

void CheckPlayers(Report& r, const World& world) {
  for (int i = 0; i < 2; ++i) {
    const PlayerRecord& player = world.run.players[i];
    // Checks both player records whatever playerCount says, so an unused second slot must also
    // hold valid values.
    if (player.state < kPlayerOut || player.state > kPlayerEntering) {
      r.Fail("player %d: state %d outside the table", i, player.state);
    }
    // Lives read -1 for the frame in which the last one is lost.
    if (player.lives < -1 || player.lives > kMaxLives)
      r.Fail("player %d: lives %d", i, player.lives);
    if (player.continues < 0 || player.continues > 3) {
      r.Fail("player %d: continues %d", i, player.continues);
    }
    if (player.power < 0) r.Fail("player %d: power %d", i, player.power);
    if (player.formation < 0 || player.formation > kFormationCount) {
      r.Fail("player %d: formation %d", i, player.formation);
    }
    // A player who is out may hold any position; every other state must have finite coordinates.
    if (player.state != kPlayerOut) r.Finite(player.x, player.y, "player %d is not finite", i);
    CheckShots(r, player, i);
  }
}

void CheckEnemies(Report& r, const World& world) {
  for (int i = 0; i < kEnemyPoolSize; ++i) {
    const EnemyRecord& enemy = world.run.enemies[i];
    if (enemy.active) {
      // Membership in the pattern and attack tables is left to IsMovementPattern and IsAttackKind.
      if (!IsMovementPattern(enemy.movementPattern))
        r.Fail("enemy %d: pattern %d", i, enemy.movementPattern);
      if (!IsAttackKind(enemy.attackKind)) r.Fail("enemy %d: attack kind %d", i, enemy.attackKind);
      if (enemy.imageKind < 0 || enemy.imageKind > 4)
        r.Fail("enemy %d: image set %d", i, enemy.imageKind);
      r.Finite(enemy.x, enemy.y, "enemy %d is not finite", i);
    }
    // A dead enemy's bullets fly on.
    CheckGroup(r, enemy.shotGroup, "enemy %d: a bullet or its group is broken", i);
  }
}

void CheckEffectsAndItems(Report& r, const World& world) {
  for (int i = 0; i < kEffectPoolSize; ++i) {
    const EffectRecord& effect = world.run.effects[i];
    if (!effect.active) continue;
    if (effect.kind < 0 || effect.kind >= kEffectKindCount)
      r.Fail("effect %d: kind %d", i, effect.kind);
    r.Finite(effect.x, effect.y, "effect %d is not finite", i);
  }
  for (int i = 0; i < kItemPoolSize; ++i) {
    const ItemRecord& item = world.run.items[i];
    if (!item.active) continue;
    if (item.kind < 0 || item.kind > 2) r.Fail("item %d: kind %d", i, item.kind);
    r.Finite(item.x, item.y, "item %d is not finite", i);
  }
}

void CheckBosses(Report& r, const World& world) {
  for (int i = 0; i < kBossSlotCount; ++i) {
    const BossRecord& boss = world.run.bosses[i];
    if (boss.state < kBossEmpty || boss.state > kBossAbsent)
      r.Fail("boss %d: state %d", i, boss.state);
    // Position and phase are checked only while the boss is fighting; the phase must index the
    // phase table.
    if (boss.state == kBossFighting) {
      r.Finite(boss.x, boss.y, "boss %d is not finite", i);
      if (boss.phase < 0 || boss.phase >= kBossPhaseTableSize)
        r.Fail("boss %d: phase %d", i, boss.phase);
    }
    for (const BossShotGroup& group : boss.groups) {
      CheckGroup(r, group, "boss %d: a bullet or its group is broken", i);
      // The emitter kind is checked only while its group is running; idle or orphaned groups may
      // hold any kind.
      if (group.header.state == kShotGroupRunning &&
          (group.header.kind < 0 || group.header.kind >= kBossEmitterTableSize)) {
        r.Fail("boss %d: emitter %d outside the table", i, group.header.kind);
      }
    }
  }
}

void CheckField(Report& r, const World& world) {
  const StageState& stage = world.stage;
  if (!std::isfinite(stage.scrollX) || !std::isfinite(stage.scrollY))
    r.Fail("the scroll is not finite", 0);
  // The size is checked before the loop, and a bad size returns at once, because the loop indexes
  // stage.blocks by mapRows and mapWidth.
  if (stage.mapWidth < 0 || stage.mapWidth > kMapColumns || stage.mapRows < 0 ||
      stage.mapRows > kMapRowsMax) {
    r.Fail("map size %d x %d outside the grid", stage.mapWidth, stage.mapRows);
    return;
  }
  for (int row = 0; row < stage.mapRows; ++row) {
    for (int column = 0; column < stage.mapWidth; ++column) {
      const BlockCell& cell = stage.blocks[row][column];
      if (!cell.present) continue;
      if (cell.behaviour < 0 || cell.behaviour >= kBlockBehaviourCount) {
        r.Fail("block at row %d, column %d: behaviour outside the table", row, column);
      }
      // This message names only the row, not the column.
      r.Finite(cell.x, cell.y, "block in row %d is not finite", row);
      // Only turrets fire.
      if (cell.turretFlag) {
        for (const BulletRecord& b : cell.bullets) {
          if (b.active) r.Finite(b.x, b.y, "a turret bullet in row %d is not finite", row);
        }
      }
    }
  }
}

}  // namespace

// Returns true and leaves message untouched when every rule holds.
bool CheckInvariants(const World& world, char* message, size_t size) {
  Report r{message, size};
  const ProcessState& p = world.process;
  SceneEntry entry = SceneEntryFor(p.sceneState);
  // A scene number inside the range still fails when its entry has neither a step function nor a
  // same-frame successor.
  if (p.sceneState < 0 || p.sceneState >= kSceneStateCount ||
      (entry.step == nullptr && entry.nextSameFrame < 0)) {
    r.Fail("scene state %d outside the table", p.sceneState);
  }
  if (p.playerCount < 0 || p.playerCount > 2) r.Fail("player count %d", p.playerCount);
  CheckPlayers(r, world);
  CheckEnemies(r, world);
  CheckEffectsAndItems(r, world);
  CheckBosses(r, world);
  CheckField(r, world);
  return !r.broken;
}
