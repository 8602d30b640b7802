// The scene steps that set up and run the action: the run reset (kSceneRestart),
// the run start (kSceneStartRun), the stage load (kSceneLoadStage), a stage frame
// (kSceneStagePlay), the boss entry (kSceneBossEntry) and a boss frame
// (kSceneBossFight), each in its fixed order.
#pragma once

struct World;

void ResetRun(World& world);
void PrepareRun(World& world);
void LoadStage(World& world);
void StageFrame(World& world);
void EnterBosses(World& world);
void BossFrame(World& world);
