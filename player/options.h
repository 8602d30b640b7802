// Options: up to three satellites per character by power, in three formations,
// firing with the character's volleys.
#pragma once

#include "world/records.h"

struct World;

constexpr int kFormationCount = 3;
// Steps an option takes to glide to its place after appearing or a formation switch.
constexpr int kOptionGlideSteps = 30;

// One character's option steps in frame order: appear or vanish, place, trail,
// fire on a shot press, move the option shots and their rectangles.
void StepOptions(World& world, int player);

// The steps of StepOptions; player is 0 or 1.
void UpdateOptionSet(World& world, int player);
void PlaceOptions(World& world, int player);
void RecordTrail(World& world, int player);
void FireOptionShots(World& world, int player);
void MoveOptionShots(PlayerRecord& player);
void MoveOptionShotRects(PlayerRecord& player);

// Lowest free option-shot slot, or -1.
int FindFreeOptionShot(const PlayerRecord& player);
