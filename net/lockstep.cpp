#include "net/lockstep.h"

#include <algorithm>

namespace {

int32_t Slot(int32_t frame) { return frame & (kInputRing - 1); }
int32_t HashSlot(int32_t frame) { return (frame / kNetHashEvery) & (kHashRing - 1); }

// A hash pair found for one frame: the first that differs is kept.
void Compare(LockstepState& state, int32_t frame) {
  const int32_t h = HashSlot(frame);
  if (state.localHashFrame[h] != frame || state.remoteHashFrame[h] != frame) return;
  if (state.localHash[h] == state.remoteHash[h]) {
    state.checkedFrame = std::max(state.checkedFrame, frame);
  } else if (state.desyncFrame < 0 || frame < state.desyncFrame) {
    state.desyncFrame = frame;
  }
}

}  // namespace

const char* LockstepErrorText(LockstepError error) {
  switch (error) {
    case LockstepError::kNone:
      return "no error";
    case LockstepError::kAckAhead:
      return "acknowledges inputs never sent";
    case LockstepError::kOutOfWindow:
      return "inputs for frames outside the window";
    case LockstepError::kHashOutOfWindow:
      return "a hash for a frame outside the window";
  }
  return "unknown error";
}

void StartLockstep(LockstepState& state, PlayerIndex localSlot, int32_t delay,
                   int32_t firstFrame) {
  state = LockstepState{};
  state.localSlot = localSlot;
  state.delay = std::clamp(delay, kMinInputDelay, kMaxInputDelay);
  state.frame = firstFrame;
  // The frames before the first delayed input are known, and empty, on both sides.
  state.localNewest = state.remoteNewest = state.remoteAck = firstFrame + state.delay - 1;
  state.remoteHashNewest = firstFrame;
  for (int32_t& frame : state.localHashFrame) frame = -1;
  for (int32_t& frame : state.remoteHashFrame) frame = -1;
}

bool OfferLocalInput(LockstepState& state, const WireInput& input) {
  if (state.localNewest >= state.frame + state.delay) return false;
  ++state.localNewest;
  state.local[Slot(state.localNewest)] = input;
  return true;
}

bool CanAdvance(const LockstepState& state) {
  return state.remoteNewest >= state.frame && state.localNewest >= state.frame;
}

void Advance(LockstepState& state, WireInput bySlot[2]) {
  const int32_t s = Slot(state.frame);
  const WireInput remote = state.remoteKnown[s] ? state.remote[s] : WireInput{};
  bySlot[state.localSlot] = state.local[s];
  bySlot[OtherPlayer(state.localSlot)] = remote;
  state.remoteKnown[s] = 0;
  ++state.frame;
}

void MakeInputRun(const LockstepState& state, InputRun* run) {
  run->ack = state.remoteNewest;
  // The oldest unacknowledged first; when all are acknowledged, the newest again.
  const int32_t first = std::min(state.remoteAck + 1, state.localNewest);
  run->first = first;
  run->count =
      static_cast<uint8_t>(std::min<int32_t>(kMaxInputsPerPacket, state.localNewest - first + 1));
  for (int i = 0; i < run->count; ++i) run->inputs[i] = state.local[Slot(first + i)];
}

LockstepError TakeRemoteInputs(LockstepState& state, const InputRun& run) {
  if (run.ack > state.localNewest) return LockstepError::kAckAhead;
  // A partner in step is at most delay + 1 frames ahead and sends delay more.
  const int32_t newestPossible = state.frame + 2 * state.delay + 1;
  if (run.first + run.count - 1 > newestPossible) return LockstepError::kOutOfWindow;
  state.remoteAck = std::max(state.remoteAck, run.ack);
  for (int i = 0; i < run.count; ++i) {
    const int32_t frame = run.first + i;
    // Frames already known (or advanced past) keep what was first received.
    if (frame <= state.remoteNewest) continue;
    state.remote[Slot(frame)] = run.inputs[i];
    state.remoteKnown[Slot(frame)] = 1;
  }
  while (state.remoteNewest + 1 <= newestPossible &&
         state.remoteKnown[Slot(state.remoteNewest + 1)] != 0) {
    ++state.remoteNewest;
  }
  return LockstepError::kNone;
}

bool HashDue(const LockstepState& state) { return state.frame % kNetHashEvery == 0; }

void NoteLocalHash(LockstepState& state, int32_t frame, uint64_t hash) {
  const int32_t h = HashSlot(frame);
  state.localHashFrame[h] = frame;
  state.localHash[h] = hash;
  Compare(state, frame);
}

LockstepError TakeRemoteHash(LockstepState& state, int32_t frame, uint64_t hash) {
  // The partner's frame is within delay + 1 of ours. Hashes travel reliably,
  // so one may come late; one older than the ring keeps is no longer compared.
  if (frame % kNetHashEvery != 0 || frame > state.frame + 2 * state.delay + 1) {
    return LockstepError::kHashOutOfWindow;
  }
  state.remoteHashNewest = std::max(state.remoteHashNewest, frame);
  if (frame < state.frame - kHashOverdueFrames) return LockstepError::kNone;
  const int32_t h = HashSlot(frame);
  state.remoteHashFrame[h] = frame;
  state.remoteHash[h] = hash;
  Compare(state, frame);
  return LockstepError::kNone;
}

int32_t FramesBothPlayed(const LockstepState& state) {
  return std::min(state.frame, state.remoteNewest - state.delay);
}

bool HashesOverdue(const LockstepState& state) {
  return FramesBothPlayed(state) - state.remoteHashNewest > kHashOverdueFrames;
}
