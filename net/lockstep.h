// Lockstep with input delay: a pure state machine over plain records, with no
// clock and no socket. Each side's input read while frame t is due is the input
// of frame t + delay; frame t advances only once both sides' inputs for it are
// known. Every input packet carries the inputs the partner has not yet
// acknowledged (up to kMaxInputsPerPacket), so a lost packet costs nothing but
// a later one. Both sides hash the world every kNetHashEvery frames and compare.
#pragma once

#include <cstdint>

#include "net/packet.h"

// A power of two larger than the frames that can be in flight: the partner is
// never more than delay + 1 frames behind or ahead, and delay <= kMaxInputDelay.
constexpr int32_t kInputRing = 64;
constexpr int32_t kNetHashEvery = 60;
constexpr int32_t kHashRing = 8;
static_assert(2 * kMaxInputDelay + 2 + kMaxInputsPerPacket < kInputRing);

enum class LockstepError {
  kNone,
  kAckAhead,         // acknowledges frames we never sent
  kOutOfWindow,      // inputs for frames no partner in step could have sent
  kHashOutOfWindow,  // a hash for a frame that is not due or too far away
};

const char* LockstepErrorText(LockstepError error);

struct LockstepState {
  int32_t delay = kMinInputDelay;
  PlayerIndex localSlot = kFirstPlayer;  // the character this side plays
  int32_t frame = 0;          // the next frame to advance
  int32_t localNewest = -1;   // newest frame whose local input is known
  int32_t remoteNewest = -1;  // newest frame up to which the remote inputs are known
  int32_t remoteAck = -1;     // newest frame up to which the partner has our inputs
  WireInput local[kInputRing] = {};
  WireInput remote[kInputRing] = {};
  uint8_t remoteKnown[kInputRing] = {};
  int64_t waits = 0;  // passes that found the partner's input missing
  // The world hashes of frames that are multiples of kNetHashEvery; -1: empty.
  int32_t localHashFrame[kHashRing] = {};
  uint64_t localHash[kHashRing] = {};
  int32_t remoteHashFrame[kHashRing] = {};
  uint64_t remoteHash[kHashRing] = {};
  int32_t checkedFrame = -1;  // the newest frame whose hashes agreed
  int32_t desyncFrame = -1;   // the first frame whose hashes differed
  int32_t remoteHashNewest = 0;  // the newest frame of a partner's hash (the first frame before one)
};

// Starts at firstFrame: the delay frames from there on have no input on either
// side, since no one could have sent any.
void StartLockstep(LockstepState& state, PlayerIndex localSlot, int32_t delay,
                   int32_t firstFrame);

// The local input read while state.frame is due, for frame + delay; a second
// offer for the same frame is ignored. True when a new input was kept (and
// ought to be sent).
bool OfferLocalInput(LockstepState& state, const WireInput& input);

bool CanAdvance(const LockstepState& state);
// The inputs of the due frame by slot (host, joiner); then the next frame is due.
// Only when CanAdvance.
void Advance(LockstepState& state, WireInput bySlot[2]);

// The packet body that carries our unacknowledged inputs.
void MakeInputRun(const LockstepState& state, InputRun* run);
LockstepError TakeRemoteInputs(LockstepState& state, const InputRun& run);

// Whether the frame just advanced to (state.frame) is one whose hash is exchanged.
bool HashDue(const LockstepState& state);
// Keeps our hash of a frame and compares it with the partner's, when known.
void NoteLocalHash(LockstepState& state, int32_t frame, uint64_t hash);
LockstepError TakeRemoteHash(LockstepState& state, int32_t frame, uint64_t hash);

// A partner's hash older than this many frames is no longer compared (the ring
// has moved on): one whose newest hash is that far behind the frames both sides
// have played has stopped sending them.
constexpr int32_t kHashOverdueFrames = kNetHashEvery * (kHashRing / 2);
// The frames both sides have surely played: ours, and the partner's as far as
// its inputs tell (it sends the input of frame t + delay while frame t is due).
int32_t FramesBothPlayed(const LockstepState& state);
bool HashesOverdue(const LockstepState& state);
