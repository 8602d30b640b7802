// Program entry: the full-screen question, the platform, the world, the loop.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "game/dump.h"
#include "game/input_script.h"
#include "game/main_loop.h"
#include "game/online_play.h"
#include "game/options.h"
#include "platform/net_link.h"
#include "world/random.h"
#include "world/world.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"

#ifndef VELMORA_BUILD_NAME
#define VELMORA_BUILD_NAME "unknown build"
#endif

namespace {

// A session from the command line; false when the network cannot be opened.
// After a session that ended before the frame limit, the game goes on locally
// from the title (a headless game without a frame limit ends there).
bool PlayOnline(World& world, const LaunchOptions& options, const InputScript* script,
                bool* goOn) {
  std::string error;
  std::unique_ptr<NetLink> link =
      options.host ? HostNetLink(options.hostPort, &error)
                   : JoinNetLink(options.joinHost.c_str(), options.joinPort, &error);
  if (link == nullptr) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return false;
  }
  OnlinePlayOptions online;
  online.role = options.host ? 0 : 1;
  online.port = options.host ? options.hostPort : options.joinPort;
  online.address = options.joinHost;
  online.run.stage = options.extra ? 6 : 0;
  online.run.practice = options.practice ? 1 : 0;
  online.build = VELMORA_BUILD_NAME;
  online.maxFrames = options.frames;
  online.script = script;
  online.screenshotPath = options.screenshot.empty() ? nullptr : options.screenshot.c_str();
  online.notices = !options.headless;
  OnlineStats stats;
  const OnlineEnd end = RunOnlinePlay(world, *link, online, &stats);
  if (stats.frames > 0) {
    std::fprintf(stderr, "velmora: %s\n", DescribeOnlineStats(stats).c_str());
  }
  *goOn = end == OnlineEnd::kTitle && (!options.headless || options.frames >= 0);
  return true;
}

}  // namespace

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
  } else {
    bool fullscreen = options.screen == LaunchOptions::Screen::kFullscreen;
    if (options.screen == LaunchOptions::Screen::kAsk) {
      fullscreen = AskStartupQuestion("フルスクリーンモードで起動しますか?", "スクリーン設定") ==
                   MessageBoxAnswer::kYes;
    }
    platform = CreateSdlPlatform(fullscreen, "ヴェルモーラ");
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
  bool local = true;
  if (options.host || !options.joinHost.empty()) {
    if (!PlayOnline(*world, options, loop.script, &local)) return 2;
    // After a session the keyboard and joypads are the players' own again.
    loop.script = nullptr;
  }
  if (local) RunMainLoop(*world, loop);

  if (!options.dump.empty() && !WriteDump(*world, options.dump.c_str())) {
    std::fprintf(stderr, "velmora: cannot write the dump %s\n", options.dump.c_str());
  }
  if (world->timingLog != nullptr) std::fclose(world->timingLog);
  world.reset();
  platform.reset();
  return 0;
}
