/*
 * One 64-bit state in the world drives every draw: SeedRandom sets it, each GetRand advances it
 * once, and each real-valued helper is one GetRand(10000) scaled.
 */
#include "world/random.h"

#include "world/world.h"

void SeedRandom(World& world, uint64_t seed) { world.process.random.state = seed; }

int32_t GetRand(World& world, int32_t n) {
  // splitmix64: small, fast and good enough for a game's dice.
  uint64_t z = (world.process.random.state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // The state has already moved, so a call with n <= 0 still uses up a draw.
  if (n <= 0) return 0;
  // The top 32 bits times n + 1, shifted down 32, land in 0 .. n and cannot overflow; for n = 1
  // the result is 1 exactly when z's top bit is set.
  return static_cast<int32_t>((z >> 32) * (static_cast<uint64_t>(n) + 1) >> 32);
}

double RandomSpread(World& world, double a) {
  return GetRand(world, 10000) * (2 * a) / 10000 - a;
}

double RandomBetween(World& world, double a, double b) {
  return a + GetRand(world, 10000) * (b - a) / 10000;
}

double RandomUnit(World& world) { return GetRand(world, 10000) / 10000.0; }
