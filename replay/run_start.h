// The values a run starts from that its own set-up does not make, captured just
// before the run set-up's frame and put back before a replay's first frame.
//
// A run is not only its seed: the menu draws random numbers before it, the hold
// counters run on from the menu, the settings come from the configuration, and
// the game keeps some things across runs on purpose (the characters' shots,
// options and specials in flight, their trails, the companion, the screen shake,
// the item pool, the pause cursors and the continue screen's counter). So the
// process and the run are kept whole, field by field in the order of their
// field lists (world/world.h, world/records.h), leaving out only what the run
// start makes anew (listed in run_start.cpp) and the platform's handles and
// clock; a field added to a record is kept without a word here. Integers (and
// enums, as the integers they hold) are 4 bytes, the frame and the generator 8,
// reals their 8-byte pattern, all little-endian; then the runs of zero bytes are squeezed:
//
//   repeated until the fields are complete:
//     varint zeros     zero bytes
//     varint literals  bytes that follow as they are
//     literals bytes
//
// The stage field, the dialogue text and the sound requests that earlier scenes
// left are not kept: the run start clears them (nothing reads them before the
// run makes its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct World;

// Room for the squeezed values at their worst; the fields take about 20 KB.
constexpr size_t kRunStartMaxBytes = size_t{64} << 10;

// Bounds for values the reader admits where no rule of the game says more: a
// counter this far from zero is no run's, and a position or speed this large
// none either. Within them no count can overflow in a replay's length.
constexpr int32_t kRunStartIntLimit = 1 << 28;
constexpr double kRunStartRealLimit = 1e9;
constexpr int64_t kRunStartFrameLimit = int64_t{1} << 40;

// A tighter bound where a value picks a table row, a scene or a player, by field
// name (an array's bound holds for each of its values).
struct RunStartBound {
  const char* field;
  int32_t low;
  int32_t high;
};

// The tighter bounds of one kind of record (ProcessState, PlayerRecord,
// ContinueScreen, ItemRecord; the others have none).
template <typename R>
std::span<const RunStartBound> RunStartBoundsOf();

// Writes the world's starting values into out and returns their size (0 if they
// did not fit); scratch and out each hold kRunStartMaxBytes.
size_t CaptureRunStart(World& world, uint8_t* scratch, uint8_t* out);

// False with a reason for values that are cut short, too long, or out of the
// ranges the game can reach (a replay's values are outside data).
bool CheckRunStart(const uint8_t* data, size_t size, std::string* error);

// For tests: starting values with every number at the low or the high edge of
// what CheckRunStart admits, so that a test can play what a crafted file could.
size_t CaptureEdgeRunStart(bool high, uint8_t* scratch, uint8_t* out);

// True for the fields of the process and the run that the run start makes anew
// and a replay therefore leaves out.
bool MadeByTheRunStart(const char* field);

// Puts checked values into the world.
bool ApplyRunStart(World& world, const uint8_t* data, size_t size, std::string* error);
