// The soak's two halves: the invariants catch each kind of broken world they
// promise to catch, and the input stream is a pure function of its seed and the
// game it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/keycodes.h"
#include "tools/soak/input_stream.h"
#include "tools/soak/invariants.h"
#include "world/world.h"

namespace {

// NaN fails every comparison, including one with itself, so range checks need a separate
// finiteness test.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The name becomes the test's suffix. plant breaks one value of a world that passes the checks,
// and reported is a substring the failure message must contain.
struct PlantedFault {
  const char* name;
  std::function<void(World&)> plant;
  const char* reported;  // part of the message
};

const PlantedFault kFaults[] = {
    {"LivesAboveSeven", [](World& w) { w.run.players[0].lives = 8; }, "lives 8"},
    {"LivesBelowTheLastOne", [](World& w) { w.run.players[1].lives = -2; }, "lives -2"},
    {"ContinuesBelowZero", [](World& w) { w.run.players[0].continues = -1; }, "continues -1"},
    {"PlayerStateOutsideItsTable",
     [](World& w) { w.run.players[0].state = static_cast<PlayerState>(9); }, "state 9"},
    {"PlayerAtNaN",
     [](World& w) {
       w.run.players[0].state = kPlayerPlaying;
       w.run.players[0].y = kNaN;
     },
     "player 0 is not finite"},
    {"MainShotAtInfinity",
     [](World& w) {
       w.run.players[1].mainShots[3].active = 1;
       w.run.players[1].mainShots[3].x = std::numeric_limits<double>::infinity();
     },
     "main shot"},
    {"EnemyPatternWithoutRoutine",
     [](World& w) {
       w.run.enemies[5].active = 1;
       w.run.enemies[5].movementPattern = 999;
     },
     "enemy 5: pattern 999"},
    {"DeadEnemysBulletAtNaN",
     [](World& w) {
       w.run.enemies[2].shotGroup.slots[9].active = 1;
       w.run.enemies[2].shotGroup.slots[9].x = kNaN;
     },
     "enemy 2"},
    {"BossBulletAtNaN",
     [](World& w) {
       w.run.bosses[1].groups[3].slots[999].active = 1;
       w.run.bosses[1].groups[3].slots[999].y = kNaN;
     },
     "boss 1"},
    {"EffectKindOutsideItsTable",
     [](World& w) {
       w.run.effects[511].active = 1;
       w.run.effects[511].kind = 34;
     },
     "effect 511: kind 34"},
    {"BossPhaseOutsideItsTable",
     [](World& w) {
       w.run.bosses[0].state = kBossFighting;
       w.run.bosses[0].phase = 30;
     },
     "boss 0: phase 30"},
    {"RunningGroupWithoutAnEmitter",
     [](World& w) {
       w.run.bosses[1].groups[2].header.state = kShotGroupRunning;
       w.run.bosses[1].groups[2].header.kind = -1;
     },
     "boss 1: emitter -1"},
    {"UnusedSceneNumber",
     [](World& w) { w.process.sceneState = static_cast<SceneStateNumber>(3); }, "scene state 3"},
    {"MapWiderThanTheGrid", [](World& w) { w.stage.mapWidth = kMapColumns + 1; }, "map size"},
    {"BlockAtNaN",
     [](World& w) {
       w.stage.mapWidth = 2;
       w.stage.mapRows = 2;
       w.stage.blocks[1][1].present = 1;
       w.stage.blocks[1][1].x = kNaN;
     },
     "block in row 1"},
};

class SoakInvariants : public testing::TestWithParam<PlantedFault> {};

TEST_P(SoakInvariants, ThePlantedFaultIsReported) {
  HeadlessPlatform platform;
  WorldPtr world = MakeWorld(&platform);
  char message[256] = {};
  // The fresh world must pass first, so any failure after planting comes from the planted fault.
  ASSERT_TRUE(CheckInvariants(*world, message, sizeof message)) << message;
  GetParam().plant(*world);
  EXPECT_FALSE(CheckInvariants(*world, message, sizeof message));
  EXPECT_NE(std::string(message).find(GetParam().reported), std::string::npos) << message;
}

// The name generator reuses each fault's name, so gtest requires every name to be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, SoakInvariants, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<PlantedFault>& fault) {
                           return std::string(fault.param.name);
                         });

// The keys of frames of stage play, flattened, for a seed.
std::string StageKeys(uint64_t seed, int frames) {
  HeadlessPlatform platform;
  WorldPtr world = MakeWorld(&platform);
  // The world is never stepped. Each frame's keys depend only on the seed, the input's own state
  // and this fixed stage-play world with two players.
  world->process.sceneState = kSceneStagePlay;
  world->process.playerCount = 2;
  SoakInput input(seed);
  std::string all;
  for (int i = 0; i < frames; ++i) {
    uint8_t keys[256];
    int32_t pads[2];
    input.Next(*world, keys, pads);
    // All 256 key bytes of each frame are appended, so frame f's key k sits at index f·256 + k.
    all.append(reinterpret_cast<const char*>(keys), 256);
  }
  return all;
}

TEST(SoakInput, TheSameSeedGivesTheSameKeys) {
  EXPECT_EQ(StageKeys(7, 300), StageKeys(7, 300));
  // A different seed must change at least one byte somewhere in the 300 frames.
  EXPECT_NE(StageKeys(7, 300), StageKeys(8, 300));
}

TEST(SoakInput, BothPlayersFlyAndShoot) {
  std::string keys = StageKeys(3, 600);
  auto heldOn = [&](int code) {
    int frames = 0;
    // Starting at the key's code and stepping 256 visits that key in every frame, counting the
    // frames where it is held.
    for (size_t i = static_cast<size_t>(code); i < keys.size(); i += 256) frames += keys[i] != 0;
    return frames;
  };
  // Each of the two keys tested here must be held in more than half of the 600 frames, and each
  // left/right pair in more than 50.
  EXPECT_GT(heldOn(kKeyZ), 300);
  EXPECT_GT(heldOn(kKeyS), 300);
  EXPECT_GT(heldOn(kKeyLeft) + heldOn(kKeyRight), 50);
  EXPECT_GT(heldOn(kKeyJ) + heldOn(kKeyL), 50);
}

}  // namespace
