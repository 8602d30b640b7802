// What must hold of the world after every frame, whatever the players do: every
// active record at a finite position, states and kinds inside their tables,
// lives, continues and power inside their bounds, the map inside its grid.
#pragma once

#include <cstddef>

struct World;

// False with the first broken rule written into message.
bool CheckInvariants(const World& world, char* message, size_t size);
