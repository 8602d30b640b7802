// Hostile bullets: the one description of a shot, the spawner every owner fires
// through, and the contact of a bullet. How they fly is in bullet_flight.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/platform.h"
#include "world/records.h"

// One bullet as its owner describes it, filled with designated initialisers.
// Unlisted values are those of an ordinary shot: drawn at its flight angle, no
// Cartesian velocity, not mirrored, removable by the bounds for 100 frames.
struct BulletShot {
  double x = 0, y = 0;
  double angle = 0;
  double speed = 0;
  int32_t set = 0, colour = 0;
  BlendMode blend = kBlendNone;
  int32_t amount = 0;
  double scale = 1;
  double w = 0, h = 0;
  int32_t mode = 0;
  int32_t window = 100;
  std::optional<double> drawAngle = std::nullopt;
  double vx = 0, vy = 0;
  uint8_t turn = 0;
  int32_t emitterInt = 0;
  double emitterReal = 0;
  // A spark effect where the bullet appears. Effects sit above bullets, so the
  // owner's firing routine makes it; SpawnBullet does not.
  bool spark = false;
};

// Fills the lowest free slot with the shot, every other field cleared (a reused
// slot still holds its last bullet) and the rectangle centred on it; returns the
// bullet, or nullptr when every slot flies and the shot is skipped.
BulletRecord* SpawnBullet(std::span<BulletRecord> slots, const BulletShot& shot);

// Places the hit rectangle around the bullet's centre from its hit size.
void CentreBulletRect(BulletRecord& bullet);

// The bullet's rectangle overlaps r strictly (touching edges do not meet).
bool BulletHitsRect(const BulletRecord& bullet, const Rect& r);
