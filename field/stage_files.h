// The stage's block map and control file, read when a stage loads.
#pragma once

struct World;

// The stage's length in clock frames: 8500, 1500 for stage 5, 1300 for the extra stage.
int StageLengthFor(int stageIndex);

// Resets the scroll and clock, sets the stage length, reads the control file and
// the block map of StageIndex.
void LoadStageField(World& world);

// The two readers of the stage load: "dat/stc/stage_<n>.stc" into the event list,
// and "dat/blockmat/stage<n>.map" into the (already cleared) block grid.
void ReadStageControl(World& world);
void ReadStageMap(World& world);
