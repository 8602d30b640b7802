// Lockstep without sockets: two sides exchange their input packets through a
// simulated network that delays, reorders and loses them, and must advance
// through the same frames with the same inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "net/lockstep.h"

namespace {

// The input a side offers while frame t is due: distinct for every side and frame.
WireInput Pressed(int side, int32_t t) {
  return {static_cast<uint16_t>((t * 7 + side) & 0x1ff), static_cast<uint16_t>(t * 31 + side)};
}

struct InFlight {
  int64_t arrives;  // tick of arrival
  int to;
  InputRun run;
};

struct Network {
  int minDelay = 0;
  int maxDelay = 0;
  double loss = 0.0;
};

struct Played {
  std::vector<WireInput> bySlot[2][2];  // [side][slot], one per advanced frame
  int64_t waits[2] = {};
  int64_t ticks = 0;
};

// Each tick both sides offer their input, send a packet, take what has arrived
// and advance when they can; runs until both have advanced `frames` frames.
Played Play(const Network& net, int32_t delay, int32_t frames, uint32_t seed) {
  LockstepState sides[2];
  StartLockstep(sides[0], kFirstPlayer, delay, 1);
  StartLockstep(sides[1], kSecondPlayer, delay, 1);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> latency(net.minDelay, net.maxDelay);
  std::bernoulli_distribution lost(net.loss);
  std::vector<InFlight> flight;
  Played played;
  for (int64_t tick = 0; sides[0].frame <= frames || sides[1].frame <= frames; ++tick) {
    if (tick > 100000) {
      ADD_FAILURE() << "no progress";
      break;
    }
    played.ticks = tick;
    for (int s = 0; s < 2; ++s) {
      OfferLocalInput(sides[s], Pressed(s, sides[s].frame));
      InFlight packet{tick + latency(random), 1 - s, {}};
      MakeInputRun(sides[s], &packet.run);
      if (!lost(random)) flight.push_back(packet);
    }
    for (size_t i = 0; i < flight.size();) {
      if (flight[i].arrives <= tick) {
        EXPECT_EQ(TakeRemoteInputs(sides[flight[i].to], flight[i].run), LockstepError::kNone);
        flight.erase(flight.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    for (int s = 0; s < 2; ++s) {
      if (sides[s].frame > frames) continue;
      if (!CanAdvance(sides[s])) {
        ++played.waits[s];
        continue;
      }
      WireInput bySlot[2];
      Advance(sides[s], bySlot);
      played.bySlot[s][0].push_back(bySlot[0]);
      played.bySlot[s][1].push_back(bySlot[1]);
    }
  }
  return played;
}

TEST(Lockstep, BothSidesAdvanceWithTheSameInputsWhateverTheNetworkDoes) {
  struct Case {
    const char* name;
    Network net;
    int32_t delay;
  } cases[] = {
      {"instant", {0, 0, 0.0}, 1},
      {"steady 3 ticks", {3, 3, 0.0}, 2},
      {"jitter and reorder", {0, 7, 0.0}, 4},
      {"jitter, reorder and 10 % loss", {0, 7, 0.10}, 4},
      {"half the packets lost", {1, 2, 0.5}, 2},
  };
  for (const Case& c : cases) {
    const int32_t frames = 600;
    Played played = Play(c.net, c.delay, frames, 1234);
    for (int slot = 0; slot < 2; ++slot) {
      ASSERT_EQ(played.bySlot[0][slot].size(), static_cast<size_t>(frames)) << c.name;
      ASSERT_EQ(played.bySlot[1][slot].size(), static_cast<size_t>(frames)) << c.name;
    }
    for (int32_t i = 0; i < frames; ++i) {
      const int32_t frame = i + 1;
      // The input offered while frame t was due is the input of frame t + delay.
      const WireInput expected[2] = {
          frame - c.delay >= 1 ? Pressed(0, frame - c.delay) : WireInput{},
          frame - c.delay >= 1 ? Pressed(1, frame - c.delay) : WireInput{}};
      for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot) {
          ASSERT_EQ(played.bySlot[side][slot][i], expected[slot])
              << c.name << ": side " << side << " slot " << slot << " frame " << frame;
        }
      }
    }
  }
}

TEST(Lockstep, WithoutLatencyADelayOfOneNeverWaits) {
  Played played = Play({0, 0, 0.0}, 1, 3000, 1);
  EXPECT_EQ(played.waits[0], 0);
  EXPECT_EQ(played.waits[1], 0);
}

TEST(Lockstep, ADelayThatCoversTheLatencyWaitsLessThanOneThatDoesNot) {
  Played covered = Play({3, 3, 0.0}, 4, 600, 1);
  Played short_ = Play({3, 3, 0.0}, 1, 600, 1);
  EXPECT_EQ(covered.waits[0] + covered.waits[1], 0);
  EXPECT_GT(short_.waits[0] + short_.waits[1], 600);
}

TEST(Lockstep, AnOfferIsTakenOncePerDueFrame) {
  LockstepState state;
  StartLockstep(state, kFirstPlayer, 2, 1);
  EXPECT_TRUE(OfferLocalInput(state, {1, 0}));
  EXPECT_FALSE(OfferLocalInput(state, {2, 0}));
  EXPECT_EQ(state.localNewest, 3);
  EXPECT_EQ(state.local[3].keys, 1);
}

TEST(Lockstep, InputsNoPartnerInStepCouldSendAreRefused) {
  LockstepState state;
  StartLockstep(state, kSecondPlayer, 2, 1);
  InputRun run;
  run.ack = 2;
  run.count = 1;
  run.first = state.frame + 2 * 2 + 2;  // one beyond what the partner may have read
  EXPECT_EQ(TakeRemoteInputs(state, run), LockstepError::kOutOfWindow);
  run.first = state.frame + 2 * 2 + 1;
  EXPECT_EQ(TakeRemoteInputs(state, run), LockstepError::kNone);
  run.ack = state.localNewest + 1;
  EXPECT_EQ(TakeRemoteInputs(state, run), LockstepError::kAckAhead);
}

TEST(Lockstep, AFrameWhoseHashesDifferIsKeptAsTheFirstDesync) {
  LockstepState state;
  StartLockstep(state, kFirstPlayer, 2, 1);
  state.frame = 180;
  NoteLocalHash(state, 60, 11);
  NoteLocalHash(state, 120, 22);
  NoteLocalHash(state, 180, 33);
  EXPECT_EQ(TakeRemoteHash(state, 180, 99), LockstepError::kNone);
  EXPECT_EQ(TakeRemoteHash(state, 60, 11), LockstepError::kNone);
  EXPECT_EQ(state.checkedFrame, 60);
  EXPECT_EQ(state.desyncFrame, 180);
  EXPECT_EQ(TakeRemoteHash(state, 120, 23), LockstepError::kNone);
  EXPECT_EQ(state.desyncFrame, 120);
  // Hashes of frames that are not due, or beyond where the partner can be, are refused.
  EXPECT_EQ(TakeRemoteHash(state, 181, 1), LockstepError::kHashOutOfWindow);
  EXPECT_EQ(TakeRemoteHash(state, 180 + 60, 1), LockstepError::kHashOutOfWindow);
}

}  // namespace
