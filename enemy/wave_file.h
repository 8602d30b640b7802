// The stage's enemy wave file, read into the wave table.
#pragma once

struct World;

// Reads "dat/csv/stage_<StageIndex>.stg" into the wave table.
void LoadWaveTable(World& world);
