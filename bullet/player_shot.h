// The players' shots: one description of a shot and the fill every attack of
// the characters and their options goes through.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "world/records.h"

// One player shot as its attack describes it, filled with designated
// initialisers. A plain field left out takes its default here; an optional one
// left out keeps what the record held (a main shot keeps the scale its slot last
// had, and the first character's special keeps its angle).
struct PlayerShot {
  int32_t damage = 0;
  int32_t image = 0;
  BlendMode blend = kBlendNone;
  int32_t amount = 255;
  std::optional<int32_t> attached = std::nullopt;
  std::optional<double> scale = std::nullopt;
  std::optional<double> angle = std::nullopt;
  std::optional<double> drawAngle = std::nullopt;
  std::optional<double> polarSpeed = std::nullopt;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  double w = 0, h = 0;
};

// Puts the shot in flight in the record, from age 0, with its rectangle centred
// on it.
void FillShot(ShotRecord& record, const PlayerShot& shot);
