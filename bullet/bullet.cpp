// Hostile bullets: the spawner and the mover of every owner, and the contact
// rule. What differs between owners is a row of the flight table.
#include "bullet/bullet.h"

#include <iterator>

#include "world/exact_math.h"

namespace {

// How an owner's bullets fly and where they leave. A bullet is freed when it
// lands left of `left` or above `top`, or beyond `right` or `bottom`; a far edge
// that is not kept frees a bullet lying exactly on it too.
struct BulletFlight {
  bool polar;           // the angle and speed add to the Cartesian velocity
  bool rectWithBullet;  // else the owner moves the rectangles later (MoveBulletRects)
  bool windowed;        // the bounds act only while the age is below the removal window
  double left, top, right, bottom;
  bool rightKept, bottomKept;
};

constexpr BulletFlight kBulletFlights[] = {
    // polar  rect   window  left  top  right  bottom  right kept  bottom kept
    {true, true, false, -20, -20, 660, 500, false, true},   // 0 enemy groups
    {true, false, true, -60, -60, 700, 540, false, false},  // 1 boss groups
    {false, false, false, -10, -10, 650, 490, true, true},  // 2 turrets, round the scroll
};
static_assert(std::size(kBulletFlights) == kBulletOwnerCount);

// The step of one frame along x and along y.
double StepX(const BulletRecord& b, bool polar) {
  return polar ? b.vx + ExactCos(b.angle) * b.speed : b.vx;
}
double StepY(const BulletRecord& b, bool polar) {
  return polar ? b.vy + ExactSin(b.angle) * b.speed : b.vy;
}

// An owner's bounds for one pass, placed around the origin.
struct Bounds {
  double left, top, right, bottom;
};

Bounds PlaceBounds(const BulletFlight& f, double originX, double originY) {
  return {originX + f.left, originY + f.top, originX + f.right, originY + f.bottom};
}

bool OutsideBounds(const BulletRecord& b, const BulletFlight& f, const Bounds& bounds) {
  return b.x < bounds.left || b.y < bounds.top ||
         (f.rightKept ? b.x > bounds.right : b.x >= bounds.right) ||
         (f.bottomKept ? b.y > bounds.bottom : b.y >= bounds.bottom);
}

// One copy of the step for each owner, its row a constant: the row's choices
// cost nothing per bullet.
template <BulletOwner kOwner>
bool MoveFlight(std::span<BulletRecord> slots, double originX, double originY) {
  constexpr BulletFlight flight = kBulletFlights[kOwner];
  const Bounds bounds = PlaceBounds(flight, originX, originY);
  bool anyInFlight = false;
  for (BulletRecord& b : slots) {
    if (b.active == 0) continue;
    const double dx = StepX(b, flight.polar);
    b.x += dx;
    const double dy = StepY(b, flight.polar);
    b.y += dy;
    if (flight.rectWithBullet) MoveRect(b.rect, dx, dy);
    b.age += 1;
    // Past its window a bullet may leave the screen and come back.
    const bool bounded = !flight.windowed || b.age < b.removalWindow;
    if (bounded && OutsideBounds(b, flight, bounds)) {
      b.active = 0;
    } else {
      anyInFlight = true;
    }
  }
  return anyInFlight;
}

template <BulletOwner kOwner>
void MoveFlightRects(std::span<BulletRecord> slots) {
  constexpr BulletFlight flight = kBulletFlights[kOwner];
  for (BulletRecord& b : slots) {
    if (b.active == 0) continue;
    const double dx = StepX(b, flight.polar);
    const double dy = StepY(b, flight.polar);
    MoveRect(b.rect, dx, dy);
  }
}

}  // namespace

void CentreBulletRect(BulletRecord& bullet) {
  bullet.rect = CentredRect(bullet.x, bullet.y, bullet.hitWidth, bullet.hitHeight);
}

BulletRecord* SpawnBullet(std::span<BulletRecord> slots, const BulletShot& shot) {
  for (BulletRecord& b : slots) {
    if (b.active != 0) continue;
    b = BulletRecord{};
    b.active = 1;
    b.imageSet = shot.set;
    b.colour = shot.colour;
    b.mode = shot.mode;
    b.blend = shot.blend;
    b.blendAmount = shot.amount;
    b.removalWindow = shot.window;
    b.turn = shot.turn;
    b.angle = shot.angle;
    b.drawAngle = shot.drawAngle.value_or(shot.angle);
    b.speed = shot.speed;
    b.scale = shot.scale;
    b.x = shot.x;
    b.y = shot.y;
    b.vx = shot.vx;
    b.vy = shot.vy;
    b.hitWidth = shot.w;
    b.hitHeight = shot.h;
    b.emitterInt = shot.emitterInt;
    b.emitterReal = shot.emitterReal;
    CentreBulletRect(b);
    return &b;
  }
  return nullptr;
}

bool MoveBullets(std::span<BulletRecord> slots, BulletOwner owner, double originX,
                 double originY) {
  switch (owner) {
    case kEnemyGroupBullets: return MoveFlight<kEnemyGroupBullets>(slots, originX, originY);
    case kBossGroupBullets: return MoveFlight<kBossGroupBullets>(slots, originX, originY);
    case kTurretBullets: return MoveFlight<kTurretBullets>(slots, originX, originY);
  }
  return false;
}

void MoveBulletRects(std::span<BulletRecord> slots, BulletOwner owner) {
  switch (owner) {
    case kEnemyGroupBullets: return MoveFlightRects<kEnemyGroupBullets>(slots);
    case kBossGroupBullets: return MoveFlightRects<kBossGroupBullets>(slots);
    case kTurretBullets: return MoveFlightRects<kTurretBullets>(slots);
  }
}

bool BulletHitsRect(const BulletRecord& bullet, const Rect& r) {
  return RectsOverlap(bullet.rect, r);
}
