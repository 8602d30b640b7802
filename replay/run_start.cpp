#include "replay/run_start.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "world/byte_codec.h"
#include "world/world.h"

namespace {

template <typename T>
uint64_t Unsigned(T value) {
  return static_cast<std::make_unsigned_t<T>>(value);
}

class FieldWriter {
 public:
  explicit FieldWriter(ByteWriter& out) : out_(out) {}
  void Int(int32_t& value, int32_t, int32_t) { out_.I32(value); }
  // Any value of an unsigned type or a character (the generator's state, flags).
  template <typename T>
  void Raw(T& value) {
    const uint64_t bits = Unsigned(value);
    for (size_t i = 0; i < sizeof value; ++i) out_.U8(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void Frame(int64_t& value) { out_.I64(value); }
  void Real(double& value) { out_.F64(value); }

 private:
  ByteWriter& out_;
};

class FieldReader {
 public:
  explicit FieldReader(ByteReader& in) : in_(in) {}
  void Int(int32_t& value, int32_t low, int32_t high) {
    value = in_.I32();
    if (value < low || value > high) bad_ = true;
  }
  template <typename T>
  void Raw(T& value) {
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof value; ++i) bits |= uint64_t{in_.U8()} << (8 * i);
    value = static_cast<T>(bits);
  }
  void Frame(int64_t& value) {
    value = in_.I64();
    if (value < 0 || value > kRunStartFrameLimit) bad_ = true;
  }
  void Real(double& value) {
    value = in_.F64();
    // Also false for NaN.
    if (!(std::fabs(value) <= kRunStartRealLimit)) bad_ = true;
  }
  bool bad() const { return bad_; }

 private:
  ByteReader& in_;
  bool bad_ = false;
};

// Sets every value to an edge of its range instead of reading or writing it.
class FieldEdger {
 public:
  explicit FieldEdger(bool high) : high_(high) {}
  void Int(int32_t& value, int32_t low, int32_t high) { value = high_ ? high : low; }
  template <typename T>
  void Raw(T& value) { value = static_cast<T>(high_ ? ~uint64_t{0} : 0); }
  void Frame(int64_t& value) { value = high_ ? kRunStartFrameLimit : 0; }
  void Real(double& value) { value = high_ ? kRunStartRealLimit : -kRunStartRealLimit; }

 private:
  bool high_;
};

constexpr RunStartBound kAnyInt = {"", -kRunStartIntLimit, kRunStartIntLimit};

constexpr RunStartBound kProcessBounds[] = {
    {"sceneState", kSceneStartRun, kSceneStartRun},   // taken on the run set-up's frame
    {"quitRequested", 0, 0},   // the game goes on after the set-up
    {"stageIndex", 0, kStageNumbers - 1},
    {"playerCount", 1, 2},
    {"seVolumeLevel", 0, kMaxVolumeLevel},
    {"bgmVolumeLevel", 0, kMaxVolumeLevel},
    {"pauseCursors", 0, 1},
    {"launchPending", 0, 1},
    {"launchPlayerCount", 0, 2},
    {"launchStageIndex", 0, kStageNumbers - 1},
    {"practice", kPracticeNone, kPracticeBoss},
};
constexpr RunStartBound kPlayerBounds[] = {
    {"state", kPlayerOut, kPlayerEntering},
    {"formation", 0, 2},
    {"playerNumber", 0, 1},
};
constexpr RunStartBound kContinueBounds[] = {{"cursor", 0, 1}, {"leaving", 0, 1}};
constexpr RunStartBound kItemBounds[] = {{"kind", kItemSpeed, kItemLife}};

}  // namespace

template <typename R>
std::span<const RunStartBound> RunStartBoundsOf() {
  if constexpr (std::is_same_v<R, ProcessState>) return kProcessBounds;
  if constexpr (std::is_same_v<R, PlayerRecord>) return kPlayerBounds;
  if constexpr (std::is_same_v<R, ContinueScreen>) return kContinueBounds;
  if constexpr (std::is_same_v<R, ItemRecord>) return kItemBounds;
  return {};
}
template std::span<const RunStartBound> RunStartBoundsOf<ProcessState>();
template std::span<const RunStartBound> RunStartBoundsOf<PlayerRecord>();
template std::span<const RunStartBound> RunStartBoundsOf<ContinueScreen>();
template std::span<const RunStartBound> RunStartBoundsOf<ItemRecord>();

namespace {

template <typename R>
RunStartBound BoundOf(const char* field) {
  for (const RunStartBound& bound : RunStartBoundsOf<R>()) {
    if (std::strcmp(bound.field, field) == 0) return bound;
  }
  return kAnyInt;
}

// Fields of the process and the run that a replay does not keep, because the
// run start makes them anew: it empties the sound requests and the dialogue
// (game/scene.cpp), and the effects, sequences and bosses (PrepareRun); the
// restart that every run start follows has emptied the enemies and wave table.
// The stage field is not kept either: the run start empties it.
constexpr const char* kMadeByTheRunStart[] = {
    "soundRequests", "dialogueScript", "dialogueCursor", "textRows", "dialogueFrameCounter",
    "dialogueFade",  "effects",        "sequences",      "bosses",   "enemies",
    "waveTable",
};

// Of the fields the rules never read, only the pictures of shots and options
// are the game's own (an index); the others are the platform's handles and
// clock, which differ between a window and a headless run.
bool Carried(const char* field, FieldRole role) {
  return role == FieldRole::kRules || std::strcmp(field, "image") == 0;
}

template <typename Io, typename R>
void Walk(Io& io, R& record);

template <typename Io, typename T>
void Value(Io& io, const RunStartBound& bound, T& value) {
  if constexpr (std::is_array_v<T>) {
    for (auto& element : value) Value(io, bound, element);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    io.Int(value, bound.low, bound.high);
  } else if constexpr (std::is_same_v<T, double>) {
    io.Real(value);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    io.Frame(value);
  } else if constexpr (std::is_unsigned_v<T> || std::is_same_v<T, char>) {
    io.Raw(value);
  } else if constexpr (std::is_enum_v<T>) {
    // As the integer it holds, within the same bounds.
    auto number = static_cast<std::underlying_type_t<T>>(value);
    Value(io, bound, number);
    value = static_cast<T>(number);
  } else {
    Walk(io, value);
  }
}

// Every field of a record in its list's order, through the records within it.
template <typename Io, typename R>
void Walk(Io& io, R& record) {
  VisitFields(record, [&io](const char* field, auto& value, FieldRole role) {
    if (Carried(field, role)) Value(io, BoundOf<R>(field), value);
  });
}

// The process and the run but what the run start makes anew.
template <typename Io, typename R>
void WalkKept(Io& io, R& record) {
  VisitFields(record, [&io](const char* field, auto& value, FieldRole role) {
    if (Carried(field, role) && !MadeByTheRunStart(field)) Value(io, BoundOf<R>(field), value);
  });
}

template <typename Io>
void Fields(Io& io, ProcessState& process, RunState& run) {
  WalkKept(io, process);
  WalkKept(io, run);
}

// Runs of zeros become counts; everything else is kept as it is.
size_t Squeeze(const uint8_t* raw, size_t size, uint8_t* out, size_t capacity) {
  ByteWriter writer(out, capacity);
  size_t i = 0;
  while (i < size) {
    size_t zeros = 0;
    while (i + zeros < size && raw[i + zeros] == 0) ++zeros;
    size_t literals = 0;
    // A literal run ends at the next pair of zeros (one zero is cheaper kept).
    while (i + zeros + literals < size &&
           !(raw[i + zeros + literals] == 0 &&
             (i + zeros + literals + 1 >= size || raw[i + zeros + literals + 1] == 0))) {
      ++literals;
    }
    writer.Varint(zeros);
    writer.Varint(literals);
    writer.Bytes(raw + i + zeros, literals);
    i += zeros + literals;
  }
  return writer.full() ? 0 : writer.size();
}

// The fields back from their squeezed form; false when the form is malformed or
// would make more than capacity bytes.
bool Unsqueeze(const uint8_t* data, size_t size, std::vector<uint8_t>* raw, size_t capacity) {
  ByteReader in(data, size);
  raw->clear();
  while (in.remaining() > 0) {
    uint64_t zeros = in.Varint();
    uint64_t literals = in.Varint();
    if (in.failed() || zeros > capacity - raw->size()) return false;
    raw->insert(raw->end(), static_cast<size_t>(zeros), 0);
    if (literals > capacity - raw->size()) return false;
    const uint8_t* bytes = in.Bytes(static_cast<size_t>(literals));
    if (bytes == nullptr) return false;
    raw->insert(raw->end(), bytes, bytes + literals);
  }
  return !in.failed();
}

// Reads the fields into process and run; false with a reason.
bool ReadFields(const uint8_t* data, size_t size, ProcessState& process, RunState& run,
                std::string* error) {
  std::vector<uint8_t> raw;
  if (!Unsqueeze(data, size, &raw, kRunStartMaxBytes)) {
    *error = "its starting values are malformed";
    return false;
  }
  ByteReader in(raw.data(), raw.size());
  FieldReader reader(in);
  Fields(reader, process, run);
  if (in.failed() || in.remaining() != 0) {
    *error = "its starting values have the wrong length";
    return false;
  }
  if (reader.bad()) {
    *error = "its starting values are out of range";
    return false;
  }
  return true;
}

}  // namespace

bool MadeByTheRunStart(const char* field) {
  for (const char* name : kMadeByTheRunStart) {
    if (std::strcmp(name, field) == 0) return true;
  }
  return false;
}

size_t CaptureRunStart(World& world, uint8_t* scratch, uint8_t* out) {
  ByteWriter writer(scratch, kRunStartMaxBytes);
  FieldWriter fields(writer);
  Fields(fields, world.process, world.run);
  if (writer.full()) return 0;
  return Squeeze(scratch, writer.size(), out, kRunStartMaxBytes);
}

size_t CaptureEdgeRunStart(bool high, uint8_t* scratch, uint8_t* out) {
  auto process = std::make_unique<ProcessState>();
  auto run = std::make_unique<RunState>();
  FieldEdger edger(high);
  Fields(edger, *process, *run);
  ByteWriter writer(scratch, kRunStartMaxBytes);
  FieldWriter fields(writer);
  Fields(fields, *process, *run);
  if (writer.full()) return 0;
  return Squeeze(scratch, writer.size(), out, kRunStartMaxBytes);
}

bool CheckRunStart(const uint8_t* data, size_t size, std::string* error) {
  // Scratch records, so that a bad replay leaves no trace anywhere.
  auto process = std::make_unique<ProcessState>();
  auto run = std::make_unique<RunState>();
  return ReadFields(data, size, *process, *run, error);
}

bool ApplyRunStart(World& world, const uint8_t* data, size_t size, std::string* error) {
  if (!CheckRunStart(data, size, error)) return false;
  return ReadFields(data, size, world.process, world.run, error);
}
