// The key-configuration screen (kSceneKeyConfig): shot, skip and pause buttons of both
// players, the two volume levels, save and return.
#pragma once

struct World;

constexpr int kKeyConfigRows = 9;

// Copies the screen's working copy into both button maps.
void ApplyKeyConfig(World& world);
// One frame: drawing, cursor, then the selected row's logic.
void StepKeyConfig(World& world);
