// The world's allocation, its hash and the game's one random generator.
#include "world/world.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<ProcessState>);
static_assert(std::is_trivially_copyable_v<RunState>);
static_assert(std::is_trivially_copyable_v<StageState>);

void WorldDeleter::operator()(World* world) const { std::free(world); }

WorldPtr MakeWorld(Platform* platform) {
  // calloc hands out zeroed pages lazily, so a fresh world costs little even
  // though the block grid is large. Padding is zero too, which the hash relies on.
  void* memory = std::calloc(1, sizeof(World));
  if (memory == nullptr) throw std::bad_alloc();
  World* world = static_cast<World*>(memory);
  world->platform = platform;
  return WorldPtr(world);
}

namespace {

// 64-bit FNV-1a over 8-byte words: fast enough for a 60 MB world at dump time.
uint64_t HashBytes(uint64_t hash, const void* data, size_t size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * 0x100000001b3ULL;
  }
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
  return hash;
}

}  // namespace

uint64_t HashWorld(const World& world) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  hash = HashBytes(hash, &world.process, sizeof(world.process));
  hash = HashBytes(hash, &world.run, sizeof(world.run));
  hash = HashBytes(hash, &world.stage, sizeof(world.stage));
  return hash;
}

void SeedRandom(World& world, uint64_t seed) { world.process.random.state = seed; }

int32_t GetRand(World& world, int32_t n) {
  // splitmix64: small, fast and good enough for a game's dice.
  uint64_t z = (world.process.random.state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  if (n <= 0) return 0;
  return static_cast<int32_t>((z >> 32) * (static_cast<uint64_t>(n) + 1) >> 32);
}
