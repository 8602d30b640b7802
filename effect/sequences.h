// Effect sequences: timed shows (boss explosion, lasers, charge-up, life-up
// sparkle) that spawn ordinary effects on chosen frames of their life.
#pragma once

struct World;

int FindFreeSequenceSlot(const World& world);
void StartEffectSequence(World& world, double x, double y, int kind, int owner);
void StartLaserSequence(World& world, int kind, double x, double y, int owner);
void StartChargeSequence(World& world, double x, double y, int boss);
void StartLifeUpSequence(World& world, double x, double y, int player);
// Runs the scripts in their fixed order; called by UpdateEffects.
void RunEffectSequences(World& world);
