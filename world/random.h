// The game's one random generator, kept in the world so that a run replays from
// its seed. Never two draws in one expression: the order would be unspecified.
#pragma once

#include <cstdint>

struct World;

void SeedRandom(World& world, uint64_t seed);
// A whole number in 0 .. n inclusive.
int32_t GetRand(World& world, int32_t n);

// The random reals, each one draw of GetRand(10000):
// in [-a, a], as GetRand(10000) * 2a / 10000 - a;
double RandomSpread(World& world, double a);
// in [a, b], as a + GetRand(10000) * (b - a) / 10000;
double RandomBetween(World& world, double a, double b);
// in [0, 1].
double RandomUnit(World& world);
