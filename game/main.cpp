// Program entry: the full-screen question, the platform, the world, the loop.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "game/dump.h"
#include "game/input_script.h"
#include "game/main_loop.h"
#include "game/options.h"
#include "world/random.h"
#include "world/world.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }

  InputScript script;
  if (!options.script.empty() && !script.Load(options.script.c_str(), &error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 2;
  }

  std::unique_ptr<Platform> platform;
  if (options.headless) {
    HeadlessPlatform::Options headless;
    headless.raster = !options.screenshot.empty();
    platform = std::make_unique<HeadlessPlatform>(headless);
    if (options.verbose) {
      std::fputs(headless.raster ? "velmora: headless; the saved frame is drawn on the CPU\n"
                                 : "velmora: headless; no frame is drawn\n",
                 stderr);
    }
  } else {
    bool fullscreen = options.screen == LaunchOptions::Screen::kFullscreen;
    if (options.screen == LaunchOptions::Screen::kAsk) {
      fullscreen = AskStartupQuestion("フルスクリーンモードで起動しますか?", "スクリーン設定") ==
                   MessageBoxAnswer::kYes;
    }
    RendererChoice renderer = RendererChoice::kAuto;
    if (options.renderer == "cpu") renderer = RendererChoice::kCpu;
    if (options.renderer == "gpu") renderer = RendererChoice::kGpu;
    platform = CreateSdlPlatform(fullscreen, "ヴェルモーラ", renderer, options.verbose);
    if (platform == nullptr) return -1;
  }

  WorldPtr world = MakeWorld(platform.get());
  uint64_t seed = options.seeded
                      ? options.seed
                      : static_cast<uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
  SeedRandom(*world, seed);
  ProcessState& process = world->process;
  if (LaunchRun(options, &process.launchPlayerCount, &process.launchStageIndex)) {
    process.launchPending = 1;
    process.practice = options.practice ? 1 : 0;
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
