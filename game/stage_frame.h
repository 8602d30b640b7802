// The scene steps that set up and run the action: the run reset (state 1), the
// run start (2), the stage load (18), a stage frame (20), the boss entry (23)
// and a boss frame (24), each in its fixed order.
#pragma once

struct World;

void ResetRun(World& world);
void PrepareRun(World& world);
void LoadStage(World& world);
void StageFrame(World& world);
void EnterBosses(World& world);
void BossFrame(World& world);
