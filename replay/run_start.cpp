#include "replay/run_start.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "replay/byte_io.h"
#include "world/world.h"

namespace {

// Bounds for values the reader admits where no rule of the game says more: a
// counter this far from zero is no run's, and a position or speed this large
// none either. Within them no count can overflow in a replay's length.
constexpr int32_t kIntLimit = 1 << 28;
constexpr double kRealLimit = 1e9;
constexpr int64_t kFrameLimit = int64_t{1} << 40;

class FieldWriter {
 public:
  explicit FieldWriter(ByteWriter& out) : out_(out) {}
  void Int(int32_t& value) { out_.I32(value); }
  void Int(int32_t& value, int32_t, int32_t) { out_.I32(value); }
  void Frame(int64_t& value) { out_.I64(value); }
  void Seed(uint64_t& value) { out_.U64(value); }
  void Real(double& value) { out_.F64(value); }

 private:
  ByteWriter& out_;
};

class FieldReader {
 public:
  explicit FieldReader(ByteReader& in) : in_(in) {}
  void Int(int32_t& value) { Int(value, -kIntLimit, kIntLimit); }
  void Int(int32_t& value, int32_t low, int32_t high) {
    value = in_.I32();
    if (value < low || value > high) bad_ = true;
  }
  void Frame(int64_t& value) {
    value = in_.I64();
    if (value < 0 || value > kFrameLimit) bad_ = true;
  }
  void Seed(uint64_t& value) { value = in_.U64(); }
  void Real(double& value) {
    value = in_.F64();
    // Also false for NaN.
    if (!(std::fabs(value) <= kRealLimit)) bad_ = true;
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
  void Int(int32_t& value) { Int(value, -kIntLimit, kIntLimit); }
  void Int(int32_t& value, int32_t low, int32_t high) { value = high_ ? high : low; }
  void Frame(int64_t& value) { value = high_ ? kFrameLimit : 0; }
  void Seed(uint64_t& value) { value = high_ ? ~uint64_t{0} : 0; }
  void Real(double& value) { value = high_ ? kRealLimit : -kRealLimit; }

 private:
  bool high_;
};

template <typename Io, size_t N>
void Ints(Io& io, int32_t (&values)[N]) {
  for (int32_t& value : values) io.Int(value);
}

template <typename Io, size_t N>
void Reals(Io& io, double (&values)[N]) {
  for (double& value : values) io.Real(value);
}

template <typename Io>
void Shot(Io& io, ShotRecord& s) {
  for (int32_t* v : {&s.active, &s.damage, &s.age, &s.image, &s.blend, &s.blendAmount,
                     &s.attached}) {
    io.Int(*v);
  }
  for (double* v : {&s.scale, &s.angle, &s.drawAngle, &s.polarSpeed, &s.x, &s.y, &s.vx, &s.vy,
                    &s.rect.left, &s.rect.top, &s.rect.right, &s.rect.bottom,
                    &s.hitWidth, &s.hitHeight}) {
    io.Real(*v);
  }
}

template <typename Io>
void Option(Io& io, OptionRecord& o) {
  for (int32_t* v : {&o.active, &o.glideCounter, &o.image}) io.Int(*v);
  for (double* v : {&o.scale, &o.drawAngle, &o.x, &o.y, &o.vx, &o.vy}) io.Real(*v);
}

template <typename Io>
void Player(Io& io, PlayerRecord& p) {
  io.Int(p.state, kPlayerOut, kPlayerEntering);
  for (int32_t* v : {&p.stateTimer, &p.blinkTimer, &p.power, &p.lives, &p.chargeGauge,
                     &p.animationFrame}) {
    io.Int(*v);
  }
  io.Int(p.formation, 0, 2);
  io.Int(p.continues);
  io.Int(p.playerNumber, 0, 1);
  for (double* v : {&p.drawScale, &p.drawAngle, &p.speed, &p.rect.left, &p.rect.top,
                    &p.rect.right, &p.rect.bottom, &p.hitWidth, &p.hitHeight, &p.x, &p.y, &p.vx,
                    &p.vy}) {
    io.Real(*v);
  }
  for (ShotRecord& shot : p.mainShots) Shot(io, shot);
  Shot(io, p.special);
  for (OptionRecord& option : p.options) Option(io, option);
  for (ShotRecord& shot : p.optionShots) Shot(io, shot);
}

template <typename Io>
void Companion(Io& io, CompanionRecord& c) {
  for (int32_t* v : {&c.active, &c.counter, &c.animationFrame, &c.state, &c.drawScale, &c.blend,
                     &c.blendAmount}) {
    io.Int(*v);
  }
  for (double* v : {&c.drawAngle, &c.x, &c.y}) io.Real(*v);
}

template <typename Io>
void Item(Io& io, ItemRecord& item) {
  io.Int(item.active);
  io.Int(item.age);
  io.Int(item.kind, 0, 2);   // speed, power, life
  io.Int(item.drawScale);
  for (double* v : {&item.drawAngle, &item.x, &item.y, &item.vx, &item.vy, &item.rect.left,
                    &item.rect.top, &item.rect.right, &item.rect.bottom, &item.hitWidth,
                    &item.hitHeight}) {
    io.Real(*v);
  }
}

template <typename Io>
void Fade(Io& io, FadeScreen& fade) {
  io.Int(fade.counter);
  io.Int(fade.brightness);
}

// The run set-up and the settings it copies; the hold counters.
template <typename Io>
void ProcessSetUp(Io& io, ProcessState& p) {
  io.Frame(p.frame);
  io.Seed(p.random.state);
  io.Int(p.stageIndex, 0, kStageNumbers - 1);
  io.Int(p.playerCount, 1, 2);
  io.Int(p.stageFrameCounter);
  Ints(io, p.keyHoldCount);
  for (auto& slot : p.padState) Ints(io, slot);
  for (auto& slot : p.buttonMap) Ints(io, slot);
  Ints(io, p.keyConfigEdit);
  io.Int(p.keyConfigRow);
  io.Int(p.seVolumeLevel, 0, 4);    // the key-configuration screen's five levels
  io.Int(p.bgmVolumeLevel, 0, 4);
  io.Int(p.musicPhase);
  io.Int(p.extraUnlocked);
  Ints(io, p.endingFlags);
  io.Int(p.launchPending, 0, 1);
  io.Int(p.launchPlayerCount, 0, 2);
  io.Int(p.launchStageIndex, 0, kStageNumbers - 1);
  io.Int(p.practice, 0, 1);
}

// Screens whose counters and cursors outlive a run.
template <typename Io>
void ProcessScreens(Io& io, ProcessState& p) {
  Fade(io, p.splash);
  io.Int(p.menu.counter);
  io.Int(p.menu.brightness);
  io.Int(p.menu.phase);
  io.Int(p.menuCursor);
  io.Int(p.pauseCursors[0], 0, 1);
  io.Int(p.pauseCursors[1], 0, 1);
  io.Int(p.continueScreen.counter);
  io.Int(p.continueScreen.cursor, 0, 1);
  io.Int(p.continueScreen.leaving, 0, 1);
  Fade(io, p.gameOver);
  EndingsScreen& e = p.endings;
  for (int32_t* v : {&e.cursor, &e.selected, &e.viewing, &e.counter, &e.brightness}) io.Int(*v);
  Fade(io, p.closing);
  for (PortraitSlot& slot : p.portraitSlots) {
    io.Int(slot.shown);
    io.Int(slot.portrait);
  }
}

// What the game keeps of the last run.
template <typename Io>
void RunCarried(Io& io, RunState& run) {
  for (PlayerRecord& player : run.players) Player(io, player);
  for (PositionTrail& trail : run.trails) {
    Reals(io, trail.x);
    Reals(io, trail.y);
  }
  Companion(io, run.companion);
  ScreenShake& s = run.shake;
  for (int32_t* v : {&s.on, &s.count, &s.duration, &s.amplitude, &s.shakeX, &s.shakeY}) {
    io.Int(*v);
  }
  for (ItemRecord& item : run.items) Item(io, item);
  io.Int(run.sharedBossMode);
}

template <typename Io>
void Fields(Io& io, ProcessState& process, RunState& run) {
  ProcessSetUp(io, process);
  ProcessScreens(io, process);
  RunCarried(io, run);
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
