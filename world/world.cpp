// The world's allocation.
#include "world/world.h"

#include <cstdlib>
#include <new>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<ProcessState>);
static_assert(std::is_trivially_copyable_v<RunState>);
static_assert(std::is_trivially_copyable_v<StageState>);

void WorldDeleter::operator()(World* world) const { std::free(world); }

WorldPtr MakeWorld(Platform* platform) {
  // calloc hands out zeroed pages lazily, so a fresh world costs little even
  // though the block grid is large.
  void* memory = std::calloc(1, sizeof(World));
  if (memory == nullptr) throw std::bad_alloc();
  World* world = static_cast<World*>(memory);
  world->platform = platform;
  // The players' choices start at their defaults (full speed, the usual keys), not at zero.
  world->presentation = Presentation{};
  return WorldPtr(world);
}

void TouchWorldPages(World& world) {
  constexpr size_t kPage = 4096;
  // Through volatile so the compiler keeps the writes of unchanged values.
  volatile unsigned char* bytes = reinterpret_cast<volatile unsigned char*>(&world);
  for (size_t at = 0; at < sizeof(World); at += kPage) bytes[at] = bytes[at];
}
