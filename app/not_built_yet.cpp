// Steps of the frame whose subsystems are not built yet. Each is called in its
// place in the frame order and does nothing; the subsystem that builds it removes
// its lines here. Nothing in this file pretends to work.
#include "app/draw_order.h"
#include "app/world.h"
#include "field/field.h"
#include "field/stage_files.h"
#include "front/pause.h"
#include "front/records.h"
#include "player/draw.h"

// ---- stage field ----

void ReadStageControl(World&) {}
void ReadStageMap(World&) {}
BlockWindow ActiveBlockWindow(const World&) { return {0, 0, 0, 0}; }
void StepFieldBlocks(World&) {}
void DrawBlocks(World&) {}
void DrawBlockBullets(World&) {}
