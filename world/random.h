// The game's one random generator, kept in the world so that a run replays from
// its seed. Never two draws in one expression: the order would be unspecified.
#pragma once

#include <cstdint>

struct World;

void SeedRandom(World& world, uint64_t seed);
// A whole number in 0 .. n inclusive.
int32_t GetRand(World& world, int32_t n);
