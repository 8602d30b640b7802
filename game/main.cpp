// Program entry: the play folder, the full-screen question, the platform, the
// world, the loop.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "game/dump.h"
#include "game/input_script.h"
#include "game/main_loop.h"
#include "game/options.h"
#include "world/random.h"
#include "world/world.h"
#include "platform/headless_platform.h"
#include "platform/play_folder.h"
#include "platform/sdl_platform.h"

namespace {

// Files named on the command line stay where they were named, whichever folder
// the game then plays in.
void EnterPlayFolderKeepingPaths(const char* argv0, LaunchOptions& options) {
  for (std::string* path : {&options.script, &options.dump, &options.screenshot}) {
    if (!path->empty()) *path = std::filesystem::absolute(*path).string();
  }
  std::string note, error;
  if (!EnterPlayFolder(argv0, &note, &error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
  } else if (!note.empty()) {
    std::fprintf(stderr, "velmora: %s\n", note.c_str());
  }
}

// The headless backend, or the window (asking about full screen unless told).
std::unique_ptr<Platform> OpenPlatform(const LaunchOptions& options) {
  if (options.headless) {
    HeadlessPlatform::Options headless;
    headless.raster = !options.screenshot.empty();
    return std::make_unique<HeadlessPlatform>(headless);
  }
  WindowRequest window;
  window.scale = options.scale;
  window.settingsPath = "dat/config/window.cfg";
  window.fullscreen = options.screen == LaunchOptions::Screen::kFullscreen;
  if (options.screen == LaunchOptions::Screen::kAsk) {
    // Enter gives the answer the player chose last time (F11 or Alt+Enter included).
    window.fullscreen =
        AskStartupQuestion("フルスクリーンモードで起動しますか?", "スクリーン設定",
                           RememberedFullscreen(window.settingsPath)) == MessageBoxAnswer::kYes;
  }
  return CreateSdlPlatform(window, "ヴェルモーラ");
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options.help || options.version) {
    std::fputs(options.help ? UsageText() : VersionText(), stdout);
    return 0;
  }
  EnterPlayFolderKeepingPaths(argv[0], options);

  InputScript script;
  if (!options.script.empty() && !script.Load(options.script.c_str(), &error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<Platform> platform = OpenPlatform(options);
  if (platform == nullptr) return -1;

  WorldPtr world = MakeWorld(platform.get());
  uint64_t seed = options.seeded
                      ? options.seed
                      : static_cast<uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
  SeedRandom(*world, seed);
  ProcessState& process = world->process;
  if (LaunchRun(options, &process.launchPlayerCount, &process.launchStageIndex,
                &process.practice)) {
    process.launchPending = 1;
  }

  LoopOptions loop;
  loop.maxFrames = options.frames;
  loop.script = options.script.empty() ? nullptr : &script;
  loop.screenshotPath = options.screenshot.empty() ? nullptr : options.screenshot.c_str();
  RunMainLoop(*world, loop);

  if (!options.dump.empty() && !WriteDump(*world, options.dump.c_str())) {
    std::fprintf(stderr, "velmora: cannot write the dump %s\n", options.dump.c_str());
  }
  if (world->timingLog != nullptr) std::fclose(world->timingLog);
  world.reset();
  platform.reset();
  return 0;
}
