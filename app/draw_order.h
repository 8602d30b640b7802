// The painter's order of a play-field frame and the scrolling background.
#pragma once

struct World;

void DrawPlayField(World& world);
void DrawStageBackground(World& world);
