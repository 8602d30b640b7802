// How the bullets of every owner fly: the flight table, one row per owner (its
// motion, when the rectangle follows, its bounds), and the mover they share. The
// mover is inline with its row a constant, so each owner's loop costs what a
// loop of its own would.
#pragma once

#include <iterator>
#include <span>

#include "world/exact_math.h"
#include "world/records.h"

// The owners of bullets, each a row of the flight table.
enum BulletOwner : int {
  kEnemyGroupBullets = 0,
  kBossGroupBullets = 1,
  kTurretBullets = 2,
};
constexpr int kBulletOwnerCount = 3;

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

// The bullet's step of one frame along x and along y.
inline double FlightStepX(const BulletRecord& b, const BulletFlight& flight) {
  return flight.polar ? b.vx + ExactCos(b.angle) * b.speed : b.vx;
}
inline double FlightStepY(const BulletRecord& b, const BulletFlight& flight) {
  return flight.polar ? b.vy + ExactSin(b.angle) * b.speed : b.vy;
}

// An owner's bounds for one pass, placed around an origin.
struct FlightBounds {
  double left, top, right, bottom;
};

inline FlightBounds PlaceFlightBounds(const BulletFlight& f, double originX, double originY) {
  return {originX + f.left, originY + f.top, originX + f.right, originY + f.bottom};
}

inline bool OutsideFlightBounds(const BulletRecord& b, const BulletFlight& f,
                                const FlightBounds& bounds) {
  return b.x < bounds.left || b.y < bounds.top ||
         (f.rightKept ? b.x > bounds.right : b.x >= bounds.right) ||
         (f.bottomKept ? b.y > bounds.bottom : b.y >= bounds.bottom);
}

// Moves every bullet in flight one frame by its owner's row, counts its age and
// frees it once it has left the owner's bounds. A turret's bounds are in field
// coordinates, around the scroll given as (originX, originY). Returns whether
// any bullet is still in flight.
template <BulletOwner kOwner>
inline bool MoveBullets(std::span<BulletRecord> slots, double originX = 0, double originY = 0) {
  constexpr BulletFlight flight = kBulletFlights[kOwner];
  const FlightBounds bounds = PlaceFlightBounds(flight, originX, originY);
  bool anyInFlight = false;
  for (BulletRecord& b : slots) {
    if (b.active == 0) continue;
    const double dx = FlightStepX(b, flight);
    b.x += dx;
    const double dy = FlightStepY(b, flight);
    b.y += dy;
    if (flight.rectWithBullet) MoveRect(b.rect, dx, dy);
    b.age += 1;
    // Past its window a bullet may leave the screen and come back.
    const bool bounded = !flight.windowed || b.age < b.removalWindow;
    if (bounded && OutsideFlightBounds(b, flight, bounds)) {
      b.active = 0;
    } else {
      anyInFlight = true;
    }
  }
  return anyInFlight;
}

// For the owners whose rectangles move in a pass of their own, later in the
// frame: every rectangle in flight follows its bullet's step of this frame.
template <BulletOwner kOwner>
inline void MoveBulletRects(std::span<BulletRecord> slots) {
  constexpr BulletFlight flight = kBulletFlights[kOwner];
  static_assert(!flight.rectWithBullet, "this owner's rectangles move with the bullet");
  for (BulletRecord& b : slots) {
    if (b.active == 0) continue;
    const double dx = FlightStepX(b, flight);
    const double dy = FlightStepY(b, flight);
    MoveRect(b.rect, dx, dy);
  }
}
