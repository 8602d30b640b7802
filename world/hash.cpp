// The hash goes field by field through the records' own field lists (in list
// order), never over raw memory: every integer is mixed as a 64-bit value (an
// enum as the integer it holds) and every double by its bit pattern, so struct padding, memory layout and the
// byte order of the machine play no part.
//
// It covers what the rules read and write. Left out are the fields the lists
// mark OUTSIDE (platform handles, frame pacing), which no rule reads; the free
// slots of the pools that count a slot free by its active field (InUse in
// world/records.h), of which only that field counts, since such a slot is
// rewritten whole before it is used again; the block cells beyond the map's
// width and rows, which the window of acting cells never reaches; and the fields
// of a cell that holds no block, which no rule reads, though its bullets may
// still fly.
#include "world/hash.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <type_traits>

#include "world/world.h"

namespace {

constexpr uint64_t kPrime1 = 0x9e3779b185ebca87ULL;
constexpr uint64_t kPrime2 = 0xc2b2ae3d27d4eb4fULL;
constexpr uint64_t kPrime3 = 0x165667b19e3779f9ULL;

template <typename T>
concept Pooled = requires(const T& record) { InUse(record); };

class Hasher {
 public:
  uint64_t Result() const {
    uint64_t h = acc_;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    return h ^ (h >> 32);
  }

  void Mix(uint64_t value) { acc_ = std::rotl(acc_ + value * kPrime2, 31) * kPrime1; }

  template <typename T>
  void Value(const T& value) {
    if constexpr (std::is_same_v<T, double>) {
      Mix(std::bit_cast<uint64_t>(value));
    } else if constexpr (std::is_enum_v<T>) {
      Value(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      Mix(static_cast<uint64_t>(static_cast<int64_t>(value)));
    } else if constexpr (std::is_integral_v<T>) {
      Mix(static_cast<uint64_t>(value));
    } else {
      Record(value);
    }
  }

  template <typename T, size_t N>
  void Value(const T (&values)[N]) {
    if constexpr (std::is_same_v<T, char>) {
      Text(values, N);
    } else if constexpr (Pooled<T>) {
      Pool(values, N);
    } else {
      for (const T& value : values) Value(value);
    }
  }

  template <typename R>
  void Record(const R& record) {
    VisitFields(record, [this](const char*, const auto& value, FieldRole role) {
      if (role == FieldRole::kRules) Value(value);
    });
  }

  // The stage's fields in list order, the block grid only as far as the map.
  void Record(const StageState& stage) {
    VisitFields(stage, [this, &stage](const char*, const auto& value, FieldRole) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>,
                                   decltype(stage.blocks)>) {
        Grid(stage);
      } else {
        Value(value);
      }
    });
  }

  void Record(const BlockCell& cell) {
    if (cell.present != 0) {
      Record<BlockCell>(cell);
      return;
    }
    Value(cell.present);
    Value(cell.bullets);
  }

 private:
  // Eight characters to a value, the first in the lowest byte.
  void Text(const char* text, size_t size) {
    for (size_t i = 0; i < size; i += 8) {
      uint64_t word = 0;
      for (size_t k = 0; k < 8 && i + k < size; ++k) {
        word |= static_cast<uint64_t>(static_cast<unsigned char>(text[i + k])) << (8 * k);
      }
      Mix(word);
    }
  }

  void Grid(const StageState& stage) {
    const int rows = std::clamp(stage.mapRows, 0, kMapRowsMax);
    const int columns = std::clamp(stage.mapWidth, 0, kMapColumns);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) Record(stage.blocks[row][column]);
    }
  }

  // Which slots are in use, 64 to a value, then the slots in use.
  template <typename T>
  void Pool(const T* slots, size_t count) {
    for (size_t i = 0; i < count; i += 64) {
      uint64_t used = 0;
      for (size_t k = 0; k < 64 && i + k < count; ++k) {
        if (InUse(slots[i + k])) used |= uint64_t{1} << k;
      }
      Mix(used);
    }
    for (size_t i = 0; i < count; ++i) {
      if (InUse(slots[i])) Record(slots[i]);
    }
  }

  uint64_t acc_ = kPrime3;
};

}  // namespace

uint64_t HashWorld(const World& world) {
  Hasher hasher;
  hasher.Record(world.process);
  hasher.Record(world.run);
  hasher.Record(world.stage);
  return hasher.Result();
}
