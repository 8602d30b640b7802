#include "world/hash.h"

#include <cstring>

#include "world/world.h"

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
