// The endings screen (state 42) and the closing image of the edition (state 37).
#pragma once

struct World;

void StepEndingsScreen(World& world);
void StepClosing(World& world);
