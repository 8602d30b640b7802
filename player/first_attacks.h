// The first character's attacks: the tap volley, the charge gauge, the
// companion that shows the charge and strikes, and the special area it launches.
#pragma once

#include "world/records.h"

struct World;

constexpr int kChargeVisibleFrom = 5;
constexpr int kChargeSoundAt = 20;
constexpr int kChargeFull = 80;

// Lowest free main-shot slot, or -1.
int FindFreeMainShot(const PlayerRecord& player);
// One volley from the character's position: one shot below power 10, two from 10.
void FireMainVolley(World& world, PlayerRecord& player);
void MoveMainShots(PlayerRecord& player);
void MoveMainShotRects(PlayerRecord& player);
// Moves a shot's rectangle by its Cartesian velocity.
void MoveShotRect(ShotRecord& shot);
// Moves the special's rectangle by its velocity while the special is active.
void MoveSpecialRect(PlayerRecord& player);

// The gauge of the first character, read from its shot button.
void StepCharge(World& world);
void SetUpCompanion(World& world);
void StepCompanion(World& world);
// The companion's strike: the special area leaves from the character's position.
void LaunchSpecial(World& world);
void MoveSpecial(PlayerRecord& player);
