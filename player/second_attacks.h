// The second character's attacks: the volley, polar shot motion, the charge and
// the anchor burst with its damage area.
#pragma once

#include "world/records.h"

struct World;

constexpr int kAnchorCount = 10;
constexpr int kSecondSpecialFrames = 45;

// One frame of the second character's attacks (volley on a press, shot motion,
// charge, anchor burst and the special area's rectangle).
void StepSecondAttacks(World& world);

// The first character's volley, with the polar fields of every new shot cleared.
void FireSecondVolley(World& world);
// Cartesian plus polar motion; anchors leave with the area, other shots at the bounds.
void MoveSecondMainShots(PlayerRecord& player);
void MoveSecondMainShotRects(PlayerRecord& player);
// The gauge of the second character, read from its shot button; a full release
// launches the area and the anchors at once.
void StepSecondCharge(World& world);
void LaunchSecondSpecial(World& world);
// While the area lives: throws the anchors, steers them out and back, ages the area.
void StepAnchorBurst(World& world);

// The charge effects due at a gauge value: the inward ring (0 none, 1 plain,
// 2 offset) and the swirl of a full gauge.
struct ChargeBursts {
  int inward;
  bool swirl;
};
ChargeBursts ChargeBurstsAt(int32_t gauge);
