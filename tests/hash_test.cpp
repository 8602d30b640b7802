// The world hash covers what the rules read and write, value by value: not the
// platform's handles or the frame pacing, not padding or memory layout, not the
// free slots of a pool beyond their active field, nor the grid beyond the map.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/test_support.h"
#include "replay/run_start.h"
#include "world/hash.h"
#include "world/world.h"

namespace {

// A small world with something in every kind of pool: a bullet in flight, an
// effect, a turret on a 20 x 10 map, both characters.
struct HashGame : TestGame {
  HashGame() {
    World& state = w();
    state.stage.mapWidth = 20;
    state.stage.mapRows = 10;
    state.stage.blocks[2][3].present = 1;
    state.stage.blocks[2][3].bullets[4].active = 1;
    state.run.bosses[0].groups[1].slots[7].active = 1;
    state.run.effects[9].active = 1;
    state.run.players[0].state = kPlayerPlaying;
  }
  uint64_t Hash() { return HashWorld(w()); }
};

struct Change {
  const char* name;
  std::function<void(World&)> change;
};

TEST(HashWorld, ChangesOfWhatTheRulesUseChangeIt) {
  const Change changes[] = {
      {"an active bullet", [](World& w) { w.run.bosses[0].groups[1].slots[7].x = 1; }},
      {"a free slot's active field", [](World& w) { w.run.effects[3].active = 1; }},
      {"a block bullet of a cell without a block",
       [](World& w) {
         w.stage.blocks[5][5].bullets[0].active = 1;
         w.stage.blocks[5][5].bullets[0].y = 2;
       }},
      {"a block", [](World& w) { w.stage.blocks[2][3].hitPoints = 3; }},
      {"a character out of the run", [](World& w) { w.run.players[1].x = 4; }},
      {"the random state", [](World& w) { w.process.random.state = 5; }},
      {"a dialogue character", [](World& w) { w.process.dialogueScript[2].text[9] = 'a'; }},
      {"zero's sign", [](World& w) { w.run.players[0].vy = -0.0; }},
      {"a sound request", [](World& w) { w.process.soundRequests[41].requested = 1; }},
  };
  for (const Change& c : changes) {
    HashGame game;
    const uint64_t before = game.Hash();
    c.change(game.w());
    EXPECT_NE(game.Hash(), before) << c.name;
  }
}

TEST(HashWorld, WhatNoRuleReadsLeavesItAlone) {
  const Change changes[] = {
      {"the frame pacing", [](World& w) { w.process.pacing.cycleStartTime = 123456; }},
      {"an asset handle", [](World& w) { w.process.assets.soundEffects[3] = 77; }},
      {"the music handle", [](World& w) { w.process.musicHandle = 12; }},
      {"the pause capture", [](World& w) { w.process.pauseCapture = 13; }},
      {"an option's picture", [](World& w) { w.run.players[0].options[1].image = 14; }},
      {"a free bullet slot", [](World& w) { w.run.bosses[0].groups[1].slots[8].x = 15; }},
      {"a free effect slot", [](World& w) { w.run.effects[10].scale = 16; }},
      {"a cell without a block", [](World& w) { w.stage.blocks[5][5].hitPoints = 17; }},
      {"a cell beyond the map", [](World& w) { w.stage.blocks[2][25].present = 1; }},
      {"a row beyond the map", [](World& w) { w.stage.blocks[40][3].present = 1; }},
  };
  for (const Change& c : changes) {
    HashGame game;
    const uint64_t before = game.Hash();
    c.change(game.w());
    EXPECT_EQ(game.Hash(), before) << c.name;
  }
}

// Bytes between fields are no part of the game: scribbled over, they change nothing.
TEST(HashWorld, PaddingDoesNotCount) {
  HashGame game;
  const uint64_t before = game.Hash();
  BulletRecord& bullet = game.w().run.bosses[0].groups[1].slots[7];
  static_assert(offsetof(BulletRecord, age) > sizeof bullet.active);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&bullet);
  const size_t afterActive = sizeof bullet.active;
  std::memset(bytes + afterActive, 0xA5, offsetof(BulletRecord, age) - afterActive);
  BlockCell& cell = game.w().stage.blocks[2][3];
  unsigned char* cellBytes = reinterpret_cast<unsigned char*>(&cell);
  const size_t afterFlags = offsetof(BlockCell, destructible) + sizeof cell.destructible;
  std::memset(cellBytes + afterFlags, 0x5A, offsetof(BlockCell, hitPoints) - afterFlags);
  EXPECT_EQ(game.Hash(), before);
}

// The fields that hold an identity (a player's or a boss's state, a blend, a
// kind, a shot group's state) were declared as plain integers until they took
// their enum types. The hash and the replay's starting values of a world holding
// such values were pinned while they were integers; their types change neither.
// (A change to the records changes both on purpose: pin the new values, and
// raise kReplayVersion, since older replays no longer read.)
TEST(HashWorld, AFieldsEnumTypeChangesNeitherTheHashNorTheReplaysStartingValues) {
  HashGame game;
  World& w = game.w();
  w.process.sceneState = kSceneStartRun;
  w.process.practice = kPracticeBoss;
  w.run.players[0].state = kPlayerHit;
  w.run.players[1].state = kPlayerEntering;
  w.run.players[1].playerNumber = kSecondPlayer;
  w.run.players[1].mainShots[3].active = 1;
  w.run.players[1].mainShots[3].blend = kBlendAlpha;
  w.run.companion.state = kCompanionStriking;
  w.run.items[2].active = 1;
  w.run.items[2].kind = kItemLife;
  w.run.waveTable[4].itemKind = kItemNone;
  w.run.effects[9].blend = kBlendAdd;
  w.run.effects[9].drawStyle = kEffectBeam;
  w.run.bosses[1].state = kBossAbsent;
  w.run.bosses[0].groups[1].header.state = kShotGroupOwnerGone;
  w.run.bosses[0].groups[1].slots[7].blend = kBlendAlpha;
  w.run.enemies[5].shotGroup.header.state = kShotGroupRunning;
  std::vector<uint8_t> scratch(kRunStartMaxBytes), start(kRunStartMaxBytes);
  start.resize(CaptureRunStart(w, scratch.data(), start.data()));
  uint64_t startDigest = 0xcbf29ce484222325ULL;   // FNV-1a
  for (uint8_t byte : start) startDigest = (startDigest ^ byte) * 0x100000001b3ULL;
  EXPECT_EQ(game.Hash(), 0x0fef01bb2bb366faULL);
  EXPECT_EQ(start.size(), 38u);
  EXPECT_EQ(startDigest, 0x24c5d2150d4df9c0ULL);
}

}  // namespace
