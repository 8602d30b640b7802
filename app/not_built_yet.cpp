// Steps of the frame whose subsystems are not built yet. Each is called in its
// place in the frame order and does nothing; the subsystem that builds it removes
// its lines here. Nothing in this file pretends to work.
#include "app/draw_order.h"
#include "app/world.h"
#include "boss/boss.h"
#include "field/field.h"
#include "field/stage_files.h"
#include "front/pause.h"
#include "front/records.h"
#include "player/draw.h"

// ---- bosses ----

void EnterStageBosses(World&) {}
void StepBossPhases(World&) {}
void MoveBossHitRects(World&) {}
void DamageBoss(World&, int) {}
void StepBossShotGroups(World&) {}
void MoveBossBulletRects(World&) {}
void CheckBossDefeat(World&) {}
void DrawBosses(World&) {}
void DrawBossBullets(World&) {}

