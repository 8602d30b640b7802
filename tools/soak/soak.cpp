// The soak: plays the game headless for a number of frames with a seeded stream
// of random but plausible input, checks the world's invariants after every frame,
// then plays the same seed again and compares the world hashes. Prints frames per
// second and how much of the game it went through; a broken rule is reported with
// its seed and frame (and the same command replays it), and the exit status is 1.
//
//   velmora-soak [--frames N] [--seed S] [--dat DIR] [--replay-frames N]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/pacing.h"
#include "game/scene.h"
#include "platform/headless/headless_platform.h"
#include "tools/soak/input_stream.h"
#include "tools/soak/invariants.h"
#include "world/hash.h"
#include "world/random.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// Hashes are taken after frames 1000, 2000 and so on, so a divergence between passes is found only
// to within 1000 frames.
constexpr int64_t kHashEvery = 1000;

struct SoakOptions {
  int64_t frames = 50000;
  uint64_t seed = 1;
  std::string dat = "dat";
  // -1 makes the second pass as long as the first; 0 skips the second pass in main.
  int64_t replayFrames = -1;  // -1: all of them
};

struct PassResult {
  bool clean = true;
  int64_t frames = 0;
  std::vector<uint64_t> hashes;  // every kHashEvery frames
  // Counts each entry into a scene, indexed by scene state, for the coverage line.
  int64_t entered[kSceneStateCount] = {};
  int64_t extraStages = 0;  // stage loads of the extra stage
};

// Every flag takes a value. A flag without one at the end, or any unknown flag, fails. Values pass
// through strtoll or strtoull without checks, so "--frames abc" reads as 0 and gives the usage
// message, since frames must end up positive.
bool ParseArguments(int argc, char** argv, SoakOptions* options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--frames") {
      options->frames = std::strtoll(value, nullptr, 10);
    } else if (arg == "--seed") {
      options->seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--dat") {
      options->dat = value;
    } else if (arg == "--replay-frames") {
      options->replayFrames = std::strtoll(value, nullptr, 10);
    } else {
      return false;
    }
  }
  return options->frames > 0;
}

// A fresh copy of the data for each pass: the game writes its configuration and
// endings record, and the second pass must start from the same files.
std::string FreshDataCopy(const std::string& scratch, const std::string& dat, int pass) {
  // Each pass gets scratch/passN/dat. The folder is removed first, so nothing left from an earlier
  // pass of the same number carries over.
  fs::path folder = fs::path(scratch) / ("pass" + std::to_string(pass));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(dat, folder / "dat", fs::copy_options::recursive);
  return folder.string();
}

// Input is chosen from the world as the previous frame left it. All 256 key states and both pads
// go to the headless platform before PollInput, and only then is the scene stepped and the frame
// counter raised.
void PlayFrame(World& world, HeadlessPlatform& platform, SoakInput& input) {
  uint8_t keys[256];
  int32_t pads[2];
  platform.ClearScreen();
  input.Next(world, keys, pads);
  for (int code = 0; code < 256; ++code) platform.SetKey(code, keys[code] != 0);
  platform.SetJoypad(1, pads[0]);
  platform.SetJoypad(2, pads[1]);
  PollInput(world, nullptr);
  StepScene(world);
  platform.Flip();
  ++world.process.frame;
  WaitForNextFrame(world);
}

// Moves the whole process's working directory into folder for this pass. Failure ends the program
// with status 2.
PassResult Play(const SoakOptions& options, int64_t frames, const std::string& folder) {
  PassResult result;
  if (chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "soak: cannot enter %s\n", folder.c_str());
    std::exit(2);
  }
  HeadlessPlatform::Options quiet;
  quiet.echoDebug = false;
  HeadlessPlatform platform(quiet);
  platform.SetJoypadCount(2);
  WorldPtr world = MakeWorld(&platform);
  // The world's random source and the input stream take the same seed, so a pass depends only on
  // the seed and its copy of the data.
  SeedRandom(*world, options.seed);
  SoakInput input(options.seed);
  int32_t scene = -1;
  char message[256];
  // result.frames counts completed frames. On a break it holds the failing frame's zero-based
  // index, and that index is also the number printed.
  for (; result.frames < frames; ++result.frames) {
    PlayFrame(*world, platform, input);
    // A scene counts once per entry: only a change from the previous frame's scene is tallied.
    if (world->process.sceneState != scene) {
      scene = world->process.sceneState;
      if (scene >= 0 && scene < kSceneStateCount) ++result.entered[scene];
      const bool extra = world->process.stageIndex == kExtraStage;
      if (scene == kSceneLoadStage && extra) ++result.extraStages;
    }
    // A quit request counts as a failure, since the input stream never chooses Quit from the menu.
    bool quit = world->process.quitRequested != 0;
    if (quit || !CheckInvariants(*world, message, sizeof message)) {
      std::printf("soak: seed %llu, frame %lld: %s\n",
                  static_cast<unsigned long long>(options.seed),
                  static_cast<long long>(result.frames), quit ? "the game quit" : message);
      result.clean = false;
      break;
    }
    // Uses frames + 1 because the counter has not yet advanced for this frame: the hash after the
    // 1000th frame is taken when frames reads 999.
    if ((result.frames + 1) % kHashEvery == 0) result.hashes.push_back(HashWorld(*world));
  }
  if (world->timingLog != nullptr) std::fclose(world->timingLog);
  return result;
}

void PrintCoverage(const PassResult& result) {
  const int64_t* e = result.entered;
  std::printf(
      "soak: went through %lld runs (%lld of the extra stage), %lld boss fights, "
      "%lld pauses, %lld continue questions, %lld game overs, %lld closings, "
      "%lld key configurations, %lld endings screens\n",
      static_cast<long long>(e[kSceneStartRun]), static_cast<long long>(result.extraStages),
      static_cast<long long>(e[kSceneBossFight]),
      static_cast<long long>(e[kScenePauseStage] + e[kScenePauseBoss]),
      static_cast<long long>(e[kSceneContinueStage] + e[kSceneContinueBoss]),
      static_cast<long long>(e[kSceneGameOver]), static_cast<long long>(e[kSceneTrialEnd]),
      static_cast<long long>(e[kSceneKeyConfig]), static_cast<long long>(e[kSceneSpecialScreen]));
}

// The frame where two passes' hashes first differ, or -1.
int64_t FirstDifference(const PassResult& a, const PassResult& b) {
  // Compares only the shared prefix. Index i holds the hash after frame (i + 1) * 1000, e.g. i = 2
  // reports frame 3000.
  for (size_t i = 0; i < a.hashes.size() && i < b.hashes.size(); ++i) {
    if (a.hashes[i] != b.hashes[i]) return static_cast<int64_t>(i + 1) * kHashEvery;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  SoakOptions options;
  if (!ParseArguments(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: velmora-soak [--frames N] [--seed S] [--dat DIR] "
                 "[--replay-frames N]\n");
    return 2;
  }
  // Made absolute because the first pass changes the working directory, so a relative path would
  // no longer resolve when the second copy is made.
  std::string dat = fs::absolute(options.dat).string();
  if (!fs::is_directory(dat)) {
    std::fprintf(stderr, "soak: no data folder %s\n", dat.c_str());
    return 2;
  }
  // mkdtemp replaces the XXXXXX in place through the string's writable buffer, creating a unique
  // scratch folder.
  std::string scratch = (fs::temp_directory_path() / "velmora-soak.XXXXXX").string();
  if (mkdtemp(scratch.data()) == nullptr) return 2;

  auto start = std::chrono::steady_clock::now();
  // start is taken before the arguments are evaluated, so the reported time and speed include
  // copying the data folder.
  PassResult first = Play(options, options.frames, FreshDataCopy(scratch, dat, 1));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: seed %llu, %lld frames in %.1f s, %.0f frames/s\n",
              static_cast<unsigned long long>(options.seed), static_cast<long long>(first.frames),
              seconds, static_cast<double>(first.frames) / seconds);
  PrintCoverage(first);

  bool clean = first.clean;
  int64_t replay = options.replayFrames < 0 ? first.frames : options.replayFrames;
  if (clean && replay > 0) {
    PassResult second =
        Play(options, std::min(replay, first.frames), FreshDataCopy(scratch, dat, 2));
    int64_t differs = FirstDifference(first, second);
    if (!second.clean || differs >= 0) {
      std::printf("soak: seed %llu: the second run's world hash differs by frame %lld\n",
                  static_cast<unsigned long long>(options.seed), static_cast<long long>(differs));
      clean = false;
    } else {
      std::printf("soak: the same seed gave the same %zu world hashes over %lld frames\n",
                  second.hashes.size(), static_cast<long long>(second.frames));
    }
  }
  // Leaves the scratch tree first, since the process still sits in the last pass's folder.
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(scratch);
  std::printf("soak: %s\n", clean ? "no rule broken" : "FAILED");
  return clean ? 0 : 1;
}
