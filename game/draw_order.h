// The painter's order of a play-field frame.
#pragma once

struct World;

void DrawPlayField(World& world);

// One layer of the play field: a drawer and its argument (an effect kind, a
// player number, or 0). The table is the painter's order, back to front.
struct PlayFieldLayer {
  const char* name;
  void (*draw)(World& world, int argument);
  int argument;
};
// The layers in drawing order; count receives their number.
const PlayFieldLayer* PlayFieldLayers(int* count);
