// A run is reproducible from its seed and its input: the same script and seed
// end in the same world, to the last bit, and another seed does not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/input_script.h"
#include "game/main_loop.h"
#include "world/random.h"
#include "world/hash.h"
#include "world/world.h"
#include "tests/test_support.h"
#include "tests/test_folders.h"

namespace {

// Both players fly, tap, charge and release through the stage's first waves.
const char kScript[] =
    "0:\n"
    "70: Z S Up\n71: Up K\n72: Z S Up K\n73: Up\n"
    "120: Z S Down I\n160: Down\n260:\n"
    "300: Z S Right L\n301: Right L\n302: Z S Right J\n340:\n";

uint64_t RunAndHash(uint64_t seed) {
  WorkingDir cwd(BuildDir().string());
  TestGame game;
  World& world = game.w();
  SeedRandom(world, seed);
  world.process.launchPending = 1;
  world.process.launchPlayerCount = 2;
  world.process.practice = kPracticeStage;
  InputScript script;
  std::string error;
  EXPECT_TRUE(script.Parse(kScript, &error)) << error;
  LoopOptions options;
  options.maxFrames = 900;
  options.script = &script;
  RunMainLoop(world, options);
  if (world.timingLog != nullptr) std::fclose(world.timingLog);
  world.timingLog = nullptr;
  return HashWorld(world);
}

TEST(Replay, SameSeedAndInputGiveTheSameWorld) {
  const uint64_t first = RunAndHash(7);
  EXPECT_EQ(RunAndHash(7), first);
  EXPECT_NE(RunAndHash(8), first);
}

}  // namespace
