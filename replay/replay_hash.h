// The world hash a replay stores and checks: the game's own state only, without
// what the platform alone reads (frame pacing, asset, music and capture handles),
// which differ between a window and a headless run of the same game.
#pragma once

#include <cstdint>

struct World;

uint64_t ReplayHash(World& world);
