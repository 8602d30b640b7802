// The emitters of the later kinds (17-33), which the emitter table in
// emitters.cpp names beside the earlier ones. One signature for the family:
// the boss, and the index of the group whose kind named the routine.
#pragma once

#include "boss/boss_shared.h"

void EmitBendingShots(World& world, BossRecord& boss, int group);          // 17
void EmitBouncingDiscs(World& world, BossRecord& boss, int group);         // 18
void EmitShortBeamLeft(World& world, BossRecord& boss, int group);         // 19
void EmitFiveWayFan(World& world, BossRecord& boss, int group);            // 20
void EmitEightWayStar(World& world, BossRecord& boss, int group);          // 21
void EmitCometsDown(World& world, BossRecord& boss, int group);            // 22
void EmitCometsUp(World& world, BossRecord& boss, int group);              // 23
void EmitShortBeamDown(World& world, BossRecord& boss, int group);         // 24
void EmitShortBeamUp(World& world, BossRecord& boss, int group);           // 25
void EmitHalfRingFans(World& world, BossRecord& boss, int group);          // 26
void EmitSaucers(World& world, BossRecord& boss, int group);               // 27
void EmitPinwheel(World& world, BossRecord& boss, int group);              // 28
void EmitShortBeamRight(World& world, BossRecord& boss, int group);        // 29
void EmitAcceleratingRing(World& world, BossRecord& boss, int group);      // 30
void EmitTwoAcceleratingRings(World& world, BossRecord& boss, int group);  // 31
void EmitHomingOrb(World& world, BossRecord& boss, int group);             // 32
void EmitFountain(World& world, BossRecord& boss, int group);              // 33
