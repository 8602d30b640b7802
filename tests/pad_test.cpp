// Hold counters, the keyboard merge and the range-checked query.
#include <gtest/gtest.h>

#include "input/pad.h"
#include "platform/keycodes.h"
#include "tests/test_support.h"

namespace {

// Feeds one frame of input: a 256-entry key table with the listed keys down, then both joypads'
// button bits; each call advances the hold counters by one frame.
void Poll(World& world, std::initializer_list<int> keys, int32_t pad1 = 0, int32_t pad2 = 0) {
  uint8_t state[256] = {};
  for (int k : keys) state[k] = 1;
  PollKeyboard(world, state);
  PollJoypad(world, 0, pad1);
  PollJoypad(world, 1, pad2);
}

// The counter is the number of consecutive frames held and drops to 0 on the first frame up; after
// ResetButtonMap, Z is the first slot's shot key.
TEST(Pad, KeyHeldThreeFramesReadsOneTwoThreeThenZero) {
  TestGame game;
  ResetButtonMap(game.w());
  int32_t seen[4];
  for (int frame = 0; frame < 4; ++frame) {
    Poll(game.w(), frame < 3 ? std::initializer_list<int>{kKeyZ} : std::initializer_list<int>{});
    seen[frame] = CheckAction(game.w(), 0, kActionShot);
  }
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 2);
  EXPECT_EQ(seen[2], 3);
  EXPECT_EQ(seen[3], 0);
}

// Keyboard and joypad feed one counter per action, so Z pressed on the third frame of a held
// joypad shot reads 3, not a fresh 1.
TEST(Pad, KeyPressedWhileJoypadButtonHeldGivesNoNewPress) {
  TestGame game;
  ResetButtonMap(game.w());
  const int32_t button1 = 1 << 4;  // shot by default
  Poll(game.w(), {}, button1);
  Poll(game.w(), {}, button1);
  Poll(game.w(), {kKeyZ}, button1);
  EXPECT_EQ(CheckAction(game.w(), 0, kActionShot), 3);
}

TEST(Pad, EachSlotMergesItsOwnKeys) {
  struct Case {
    int key;
    int slot;
    int action;
  };
  const Case cases[] = {
      {kKeyLeft, 0, kActionLeft}, {kKeyUp, 0, kActionUp},     {kKeyRight, 0, kActionRight},
      {kKeyDown, 0, kActionDown}, {kKeyZ, 0, kActionShot},    {kKeyLeftShift, 0, kActionSkip},
      {kKeyEscape, 0, kActionPause}, {kKeyJ, 1, kActionLeft}, {kKeyI, 1, kActionUp},
      {kKeyL, 1, kActionRight},   {kKeyK, 1, kActionDown},    {kKeyS, 1, kActionShot},
      {kKeyA, 1, kActionSkip},    {kKeyQ, 1, kActionPause},
      // Space and W share the down counter by default.
      {kKeySpace, 0, kActionDown}, {kKeyW, 1, kActionDown},
  };
  for (const Case& c : cases) {
    TestGame game;
    ResetButtonMap(game.w());
    Poll(game.w(), {c.key});
    EXPECT_EQ(CheckAction(game.w(), c.slot, c.action), 1) << "key " << c.key;
    EXPECT_EQ(CheckAction(game.w(), 1 - c.slot, c.action), 0) << "key " << c.key;
  }
}

TEST(Pad, JoypadBitsCountWhileHeld) {
  TestGame game;
  ResetButtonMap(game.w());
  // On the second pad, bit 0 counts as down and bit 10 as pause, for slot 1 only.
  const int32_t downAndButton7 = (1 << 0) | (1 << 10);
  Poll(game.w(), {}, 0, downAndButton7);
  Poll(game.w(), {}, 0, downAndButton7);
  EXPECT_EQ(CheckAction(game.w(), 1, kActionDown), 2);
  EXPECT_EQ(CheckAction(game.w(), 1, kActionPause), 2);
  EXPECT_EQ(CheckAction(game.w(), 0, kActionPause), 0);
}

TEST(Pad, OutOfRangeMapEntryReportsAndReadsMinusOneWithoutTouchingOtherSlots) {
  TestGame game;
  ResetButtonMap(game.w());
  // 20 and -1 fall outside the counters; each bad entry reads -1 and logs one debug line, two in
  // all.
  game.w().process.buttonMap[0][kActionShot] = 20;
  game.w().process.buttonMap[0][kActionSkip] = -1;
  Poll(game.w(), {kKeyZ, kKeyLeftShift});
  EXPECT_EQ(CheckAction(game.w(), 0, kActionShot), -1);
  EXPECT_EQ(CheckAction(game.w(), 0, kActionSkip), -1);
  ASSERT_EQ(game.p().debugLines().size(), 2u);
  EXPECT_EQ(game.p().debugLines()[0], "CheckStatePadに渡した値が不正です\n");
  // The neighbouring slot's counters stay untouched by the bad entries.
  for (int i = 0; i < kPadCounters; ++i) EXPECT_EQ(game.w().process.padState[1][i], 0) << i;
}

}  // namespace
