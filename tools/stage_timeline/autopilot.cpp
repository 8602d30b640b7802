// The autopilot: nine candidate moves, each followed a few frames ahead against
// everything that would hit the character, moved along its own velocity.
#include "autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/world.h"
#include "field/field.h"
#include "platform/keycodes.h"

namespace {

constexpr PilotKeys kSlotKeys[2] = {
    {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyZ},
    {kKeyJ, kKeyI, kKeyL, kKeyK, kKeyS},
};

// A rectangle in screen coordinates moving at a constant velocity.
struct Threat {
  double left, top, right, bottom;
  double vx, vy;
  bool block;  // blocks are slow and sure: worth watching further ahead
};

struct Goal {
  double x, y;
  double weight;
};

// Everything within reach of (px, py) that would hit the character.
std::vector<Threat> GatherThreats(const World& world, double px, double py, double reach) {
  std::vector<Threat> threats;
  auto add = [&](double left, double top, double right, double bottom, double vx, double vy,
                 bool block = false) {
    double dx = std::fmax(0.0, std::fmax(left - px, px - right));
    double dy = std::fmax(0.0, std::fmax(top - py, py - bottom));
    if (dx > reach || dy > reach) return;
    threats.push_back({left, top, right, bottom, vx, vy, block});
  };
  for (const EnemyRecord& enemy : world.run.enemies) {
    double vx = enemy.vx + std::cos(enemy.angle) * enemy.speed;
    double vy = enemy.vy + std::sin(enemy.angle) * enemy.speed;
    const Rect& r = enemy.rect;
    if (enemy.active) add(r.left, r.top, r.right, r.bottom, vx, vy);
    for (const BulletRecord& b : enemy.shotGroup.slots) {
      if (!b.active) continue;
      add(b.rect.left, b.rect.top, b.rect.right, b.rect.bottom, b.vx + std::cos(b.angle) * b.speed,
          b.vy + std::sin(b.angle) * b.speed);
    }
  }
  const StageState& stage = world.stage;
  BlockWindow window = ActiveBlockWindow(world);
  for (int r = window.row0; r < window.row1; ++r) {
    for (int c = window.column0; c < window.column1; ++c) {
      const BlockCell& cell = stage.blocks[r][c];
      if (cell.present) {
        const Rect f = MovedRect(cell.rect, -stage.scrollX, -stage.scrollY);
        add(f.left, f.top, f.right, f.bottom, cell.vx - stage.scrollVX, cell.vy - stage.scrollVY,
            true);
      }
      for (const BulletRecord& b : cell.bullets) {
        if (!b.active) continue;
        add(b.rect.left - stage.scrollX, b.rect.top - stage.scrollY, b.rect.right - stage.scrollX,
            b.rect.bottom - stage.scrollY, b.vx - stage.scrollVX, b.vy - stage.scrollVY);
      }
    }
  }
  return threats;
}

// Where the pilot would like to be: an item to pick up, else in line with the
// nearest enemy ahead, else its own lane near the left.
Goal ChooseGoal(const World& world, int slot, const PlayerRecord& player) {
  constexpr double kHomeX = 120.0;
  double bestItem = 1e18;
  Goal goal{kHomeX, slot == 0 ? 150.0 : 330.0, 0.02};
  for (const ItemRecord& item : world.run.items) {
    if (!item.active || item.x < 30 || item.x > 620) continue;
    double d = std::hypot(item.x - player.x, item.y - player.y);
    if (d < bestItem && d < 260) {
      bestItem = d;
      goal = {item.x - 30, item.y, 0.06};
    }
  }
  if (bestItem < 1e18) return goal;
  double bestEnemy = 1e18;
  for (const EnemyRecord& enemy : world.run.enemies) {
    if (!enemy.active || enemy.x < player.x + 40 || enemy.x > 640) continue;
    if (enemy.y < 10 || enemy.y > 420) continue;
    double d = enemy.x - player.x + 2 * std::fabs(enemy.y - player.y);
    if (d < bestEnemy) {
      bestEnemy = d;
      goal = {kHomeX, enemy.y, 0.04};
    }
  }
  return goal;
}

bool InBounds(double x, double y) { return x >= 10 && x <= 630 && y >= 10 && y <= 420; }

// How bad the straight path along (dx, dy) is over the next frames.
double PathDanger(const std::vector<Threat>& threats, double px, double py, double dx, double dy,
                  int frames, int blockFrames) {
  constexpr double kMargin = 20.0;
  double danger = 0.0;
  double x = px;
  double y = py;
  for (int k = 1; k <= std::max(frames, blockFrames); ++k) {
    // A step that would leave the field is refused whole, as the game does.
    if (InBounds(x + dx, y)) x += dx;
    if (InBounds(x, y + dy)) y += dy;
    for (const Threat& t : threats) {
      if (k > (t.block ? blockFrames : frames)) continue;
      double left = t.left + t.vx * k;
      double right = t.right + t.vx * k;
      double top = t.top + t.vy * k;
      double bottom = t.bottom + t.vy * k;
      double gap = std::fmax(std::fmax(left - (x + 5), (x - 5) - right),
                             std::fmax(top - (y + 5), (y - 5) - bottom));
      if (gap >= kMargin) continue;
      danger += (kMargin - gap) / k;
      if (gap <= 0) danger += 400.0 / k;
    }
  }
  return danger;
}

}  // namespace

void FlyCharacter(const World& world, int slot, const PilotSettings& settings, int64_t frame,
                  uint8_t keys[256]) {
  const PlayerRecord& player = world.run.players[slot];
  const PilotKeys& k = kSlotKeys[slot];
  if (player.state <= kPlayerOut) return;
  if (frame % settings.tapPeriod == 0) keys[k.shot] = 1;
  bool controllable =
      player.state == kPlayerPlaying || (player.state == kPlayerEntering && player.stateTimer > 60);
  if (!controllable) return;

  std::vector<Threat> threats = GatherThreats(world, player.x, player.y, 260.0);
  Goal goal = ChooseGoal(world, slot, player);
  double best = 1e300;
  int bestX = 0;
  int bestY = 0;
  for (int mx = -1; mx <= 1; ++mx) {
    for (int my = -1; my <= 1; ++my) {
      double s = player.speed / ((mx != 0 && my != 0) ? std::sqrt(2.0) : 1.0);
      double danger = PathDanger(threats, player.x, player.y, mx * s, my * s, settings.lookAhead,
                                 settings.blockLookAhead);
      double nx = player.x + mx * s * 8;
      double ny = player.y + my * s * 8;
      // Edges and corners leave no room to dodge: keep off them when nothing calls.
      double edge = 0.5 * std::fmax(0.0, 80.0 - nx) + 0.2 * std::fmax(0.0, 40.0 - ny) +
                    0.2 * std::fmax(0.0, ny - 390.0);
      double cost = danger * 10.0 + goal.weight * std::hypot(nx - goal.x, ny - goal.y) + edge;
      if (cost < best) {
        best = cost;
        bestX = mx;
        bestY = my;
      }
    }
  }
  if (bestX < 0) keys[k.left] = 1;
  if (bestX > 0) keys[k.right] = 1;
  if (bestY < 0) keys[k.up] = 1;
  if (bestY > 0) keys[k.down] = 1;
}
