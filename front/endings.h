// The endings screen (kSceneSpecialScreen) and the closing image of the edition
// (kSceneTrialEnd).
#pragma once

struct World;

void StepEndingsScreen(World& world);
void StepClosing(World& world);
