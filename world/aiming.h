// The aiming rule enemies, turrets and bosses share: the character playing if
// only one is, otherwise the one in play (entering or hit) if only one is,
// otherwise the nearer one, the first on a tie.
#pragma once

#include "world/records.h"

struct World;

// The character the rule picks from (x, y) on the screen.
const PlayerRecord& PickTargetPlayer(const World& world, double x, double y);
// The direction from (x, y) to that character.
double TargetPlayer(const World& world, double x, double y);

// The same from a point of the scrolling field (the blocks' coordinates, the
// screen's plus the scroll), as the turrets aim.
const PlayerRecord& PickTargetPlayerInField(const World& world, double fieldX, double fieldY);
double TargetPlayerInField(const World& world, double fieldX, double fieldY);
