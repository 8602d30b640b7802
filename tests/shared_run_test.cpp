// The run two games share: each player's own keys land in its slot of a
// two-player run at one keyboard, either player's pause is player 1's pause,
// and the shared values are the same on both sides whoever computes them.
#include <gtest/gtest.h>

#include <cstring>

#include "input/pad.h"
#include "net/shared_run.h"
#include "platform/keycodes.h"
#include "tests/test_support.h"

namespace {

// The joiner maps action a to button a + 4, with pause overridden. This keeps its map apart from
// the host's identity map in the tests below.
Hello JoinerWithPauseOn(uint16_t padButton) {
  Hello joiner;
  joiner.role = kRoleJoiner;
  for (int a = 0; a < kActionCount; ++a) joiner.buttonMap[a] = static_cast<uint16_t>(a + 4);
  joiner.buttonMap[kActionPause] = padButton;
  return joiner;
}

// An action's bit in the keys field of a WireInput.
uint16_t Bit(int action) { return static_cast<uint16_t>(1u << action); }

TEST(SharedRun, EachPlayersOwnKeysBecomeItsSlotsKeys) {
  const struct {
    const char* name;
    int slot;
    int action;
  } cases[] = {
      {"host left", 0, kActionLeft},   {"host shot", 0, kActionShot},
      {"joiner left", 1, kActionLeft}, {"joiner shot", 1, kActionShot},
      {"joiner skip", 1, kActionSkip}, {"joiner down", 1, kActionDown},
  };
  for (const auto& c : cases) {
    uint8_t own[256] = {};
    // Each player presses its own player-1 key, and expansion must move it to the key of that
    // player's slot. The loop over all 256 keys demands that exactly that one key is on.
    own[SlotKey(0, c.action)] = 1;  // each player presses its own player-1 key
    WireInput bySlot[2] = {};
    bySlot[c.slot] = MakeWireInput(own, 0);
    ASSERT_EQ(bySlot[c.slot].keys, Bit(c.action)) << c.name;
    uint8_t keys[256];
    int32_t pads[2];
    ExpandWireInputs(bySlot, JoinerWithPauseOn(15), keys, pads);
    for (int k = 0; k < 256; ++k) {
      EXPECT_EQ(keys[k], k == SlotKey(c.slot, c.action) ? 1 : 0) << c.name << ", key " << k;
    }
  }
}

TEST(SharedRun, EachPlayersJoypadOneIsItsSlotsJoypad) {
  uint8_t none[256] = {};
  // 0x10031 has a bit above the low 16, which is dropped in transit, leaving 0x0031.
  WireInput bySlot[2] = {MakeWireInput(none, 0x10031), MakeWireInput(none, 0x0204)};
  // Only the 16 bits the hold counters read travel.
  EXPECT_EQ(bySlot[0].pad, 0x0031);
  uint8_t keys[256];
  int32_t pads[2];
  ExpandWireInputs(bySlot, JoinerWithPauseOn(15), keys, pads);
  EXPECT_EQ(pads[0], 0x0031);
  EXPECT_EQ(pads[1], 0x0204);
}

TEST(SharedRun, TheJoinersPauseByKeyOrButtonPressesPlayerOnesPauseKey) {
  const struct {
    const char* name;
    uint16_t keys;
    uint16_t pad;
    uint16_t pauseButton;
    bool pauses;
  } cases[] = {
      {"pause key", Bit(kActionPause), 0, 9, true},
      {"its pause button", 0, 1u << 9, 9, true},
      {"another button", 0, 1u << 8, 9, false},
      {"a map entry beyond the joypad's bits", 0, 0xffff, 40, false},
      {"shot only", Bit(kActionShot), 0, 9, false},
  };
  for (const auto& c : cases) {
    // Slot 0 stays empty, so any pause must come from the joiner's input.
    WireInput bySlot[2] = {{}, {c.keys, c.pad}};
    uint8_t keys[256];
    int32_t pads[2];
    ExpandWireInputs(bySlot, JoinerWithPauseOn(c.pauseButton), keys, pads);
    EXPECT_EQ(keys[SlotKey(0, kActionPause)], c.pauses ? 1 : 0) << c.name;
  }
}

TEST(SharedRun, BothSidesHoldTheHostsRunEachPlayersMapAndTheRecordsEitherReached) {
  TestGame a;
  TestGame b;
  Hello host;
  host.randomState = 0x1234;
  host.stage = 6;
  host.practice = kPracticeBoss;
  host.seVolume = 2;
  host.bgmVolume = 3;
  host.endingFlags[0] = 1;
  // The host's map is the identity, so each slot's result shows which player's map it came from.
  for (int x = 0; x < kActionCount; ++x) host.buttonMap[x] = static_cast<uint16_t>(x);
  Hello joiner = JoinerWithPauseOn(11);
  joiner.role = kRoleJoiner;
  joiner.seVolume = 9;
  joiner.extraUnlocked = 1;
  joiner.endingFlags[2] = 1;
  // Each side starts from its own settings.
  a.w().process.bgmVolumeLevel = 7;
  b.w().process.buttonMap[1][kActionShot] = 2;
  for (TestGame* game : {&a, &b}) {
    ApplySharedStart(game->w(), host, joiner);
    ApplySharedRecords(game->w(), host, joiner);
  }
  const ProcessState& p = a.w().process;
  EXPECT_EQ(std::memcmp(&a.w().process.buttonMap, &b.w().process.buttonMap, sizeof p.buttonMap), 0);
  EXPECT_EQ(p.random.state, 0x1234u);
  EXPECT_EQ(p.launchPending, 1);
  EXPECT_EQ(p.launchPlayerCount, 2);
  EXPECT_EQ(p.launchStageIndex, 6);
  EXPECT_EQ(p.practice, kPracticeBoss);
  EXPECT_EQ(p.seVolumeLevel, 2);
  EXPECT_EQ(p.bgmVolumeLevel, 3);
  EXPECT_EQ(p.buttonMap[0][kActionSkip], kActionSkip);
  // Slot 1 gets the joiner's a + 4 map, including its pause button 11.
  EXPECT_EQ(p.buttonMap[1][kActionShot], kActionShot + 4);
  EXPECT_EQ(p.buttonMap[1][kActionPause], 11);
  EXPECT_EQ(p.keyConfigEdit[5], 11);
  EXPECT_EQ(p.extraUnlocked, 1);
  // Ending flags set on either side end up set on both: flag 0 from the host and flag 2 from the
  // joiner.
  EXPECT_EQ(p.endingFlags[0], 1);
  EXPECT_EQ(p.endingFlags[1], 0);
  EXPECT_EQ(p.endingFlags[2], 1);
  EXPECT_EQ(b.w().process.endingFlags[2], 1);
}

TEST(SharedRun, TheOwnSettingsComeBackAfterTheSession) {
  TestGame game;
  ResetButtonMap(game.w());
  game.w().process.seVolumeLevel = 4;
  // The settings must be kept before the shared start overwrites them.
  const OwnSettings own = KeepOwnSettings(game.w());
  Hello host;
  Hello joiner = JoinerWithPauseOn(12);
  ApplySharedStart(game.w(), host, joiner);
  ASSERT_EQ(game.w().process.buttonMap[1][kActionPause], 12);
  RestoreOwnSettings(game.w(), own);
  TestGame fresh;
  ResetButtonMap(fresh.w());
  // After the restore, the map equals that of a fresh game reset to its defaults, not the joiner's
  // map.
  EXPECT_EQ(std::memcmp(game.w().process.buttonMap, fresh.w().process.buttonMap,
                        sizeof fresh.w().process.buttonMap),
            0);
  EXPECT_EQ(game.w().process.seVolumeLevel, 4);
}

}  // namespace
