// A session begun from the menu starts from a world set back to a fresh game's
// start. A game that has played a good part of a run, set back, must then be the
// very world a fresh game is after its first frame, and stay the same world
// through a run given the same input: the two sides of a session, one begun from
// the command line and one from the menu, never part. And nothing is loaded a
// second time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/input_script.h"
#include "game/main_loop.h"
#include "game/menu_session.h"
#include "net/shared_run.h"
#include "replay/input_stream.h"
#include "tests/replay_support.h"
#include "tests/test_folders.h"
#include "world/hash.h"
#include "world/random.h"
#include "world/world.h"

namespace {

void StepWith(World& world, const InputScript& script, int64_t frame) {
  uint8_t keys[256];
  int32_t pads[2];
  script.StateAt(frame, keys, pads);
  LoopOptions loop;
  ASSERT_TRUE(StepGivenFrame(world, loop, MakeFrameInput(keys, pads)));
}

TEST(MenuSession, AWorldSetBackIsAFreshGamesAndStaysItThroughARun) {
  DataFolder data;
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Load((SourceDir() / "tests/fixtures/runs/stage0_two_players.txt").c_str(),
                          &error))
      << error;

  // Well into a two-player run: players, shots, enemies, effects, the stage.
  TestGame played;
  SeedRandom(played.w(), 9);
  ProcessState& p = played.w().process;
  p.launchPending = 1;
  p.launchPlayerCount = 2;
  p.practice = kPracticeStage;
  LoopOptions loop;
  loop.maxFrames = 1500;
  loop.script = &script;
  ASSERT_EQ(RunMainLoop(played.w(), loop), LoopEnd::kFrameLimit);
  ASSERT_EQ(p.sceneState, kSceneStagePlay);
  const AssetHandles assets = p.assets;

  TestGame fresh;
  SeedRandom(fresh.w(), 5);
  const uint64_t generator = p.random.state;
  SetWorldBackToStart(played.w());
  EXPECT_EQ(p.random.state, generator) << "the generator is kept";
  // The host's hello carries its generator: both sides play the host's.
  fresh.w().process.random = p.random;

  // The first frame of each, as the session plays it: empty input.
  const int32_t probe = played.p().LoadImage("dat/img/title/t01.img");
  played.p().ClearRecords();
  const InputScript nothing;
  StepWith(played.w(), nothing, 0);
  StepWith(fresh.w(), nothing, 0);
  EXPECT_EQ(HashWorld(played.w()), HashWorld(fresh.w()));
  EXPECT_EQ(p.frame, 1);
  EXPECT_EQ(p.sceneState, kSceneRestart);
  // Nothing was loaded again: the handles are the same and the platform gave
  // out no new one meanwhile.
  EXPECT_EQ(std::memcmp(&p.assets, &assets, sizeof assets), 0);
  EXPECT_EQ(played.p().LoadImage("dat/img/title/t01.img"), probe + 1);
  for (const SoundCall& call : played.p().soundCalls()) {
    EXPECT_NE(call.op, SoundOp::kLoad) << call.path;
  }

  // The session's shared start, then the same run on both.
  const Hello host = MakeHello(fresh.w(), kRoleHost, SessionRun{0, kPracticeStage});
  const Hello joiner = MakeHello(played.w(), kRoleJoiner, SessionRun{});
  for (World* world : {&played.w(), &fresh.w()}) ApplySharedStart(*world, host, joiner);
  for (int64_t frame = 1; frame < 1200; ++frame) {
    StepWith(played.w(), script, frame);
    StepWith(fresh.w(), script, frame);
    if (frame % 60 == 0) {
      ASSERT_EQ(HashWorld(played.w()), HashWorld(fresh.w())) << frame;
    }
  }
  EXPECT_EQ(p.sceneState, kSceneStagePlay);
  EXPECT_EQ(HashWorld(played.w()), HashWorld(fresh.w()));
}

}  // namespace
