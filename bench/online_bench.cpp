// The cost of online play: two games in two threads of this process play the
// first 3 000 frames of the stage-0 two-player run in lockstep, each with its
// own half of the run's input, at 60 frames a second by the real clock, over
// sealed UDP datagrams. The host listens on PORT; the joiner connects to JOIN_PORT (a relay in
// front of the host, say), or to PORT. Prints, for each side, the input delay
// chosen, the share of frames that waited for the partner, and the CPU time a
// frame took beside the same frames played locally.
//   online_bench SOURCE_DIR PORT [JOIN_PORT]       (from the build folder)
#include <time.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game/input_script.h"
#include "game/main_loop.h"
#include "game/online_play.h"
#include "platform/headless/headless_platform.h"
#include "world/random.h"
#include "world/world.h"

namespace {

constexpr int64_t kFrames = 3000;

double ThreadCpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One player's half of a two-player script: player 1's keys, or player 2's
// keys as that player's own player-1 keys. "Left Shift" is one key of two words.
std::string Half(const std::string& run, NetRole role) {
  static const char* const kKeys[][2] = {{"Left", "J"},  {"Up", "I"},     {"Right", "L"},
                                         {"Down", "K"},  {"Z", "S"},      {"Left_Shift", "A"},
                                         {"Space", "W"}, {"Escape", "Q"}, {"X", "D"}};
  std::istringstream in(run);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    for (size_t at; (at = line.find("Left Shift")) != std::string::npos;) line[at + 4] = '_';
    std::istringstream words(line);
    std::string word;
    words >> word;
    out += word;
    while (words >> word) {
      for (const auto& key : kKeys) {
        if (word != key[role]) continue;
        const std::string name = key[0];
        out += " " + (name == "Left_Shift" ? std::string("Left Shift") : name);
      }
    }
    out += "\n";
  }
  return out;
}

struct Side {
  NetRole role;
  uint16_t port;
  std::string script;
  OnlineStats stats;
  double cpuMs = 0;
  bool ok = false;
};

void PlaySide(Side* side) {
  std::string error;
  InputScript script;
  if (!script.Parse(side->script, &error)) return;
  HeadlessPlatform platform{HeadlessPlatform::Options{}};
  WorldPtr world = MakeWorld(&platform);
  SeedRandom(*world, 1);
  OnlinePlayOptions options;
  options.role = side->role;
  options.port = side->port;
  options.address = "127.0.0.1";
  ParseJoinCode("BENCH-22222", &options.code);
  options.run.practice = kPracticeStage;
  options.build = "online_bench";
  options.loop.maxFrames = kFrames;
  options.loop.script = &script;
  options.notices = false;
  options.realTime = true;
  const double start = ThreadCpuMs();
  side->ok = RunOnlinePlay(*world, options, &side->stats) == OnlineEnd::kFrameLimit;
  side->cpuMs = ThreadCpuMs() - start;
}

// The same frames played locally, as the command line's --players 2 --practice would.
double LocalCpuMs(const std::string& run) {
  InputScript script;
  std::string error;
  if (!script.Parse(run, &error)) return 0;
  HeadlessPlatform platform{HeadlessPlatform::Options{}};
  WorldPtr world = MakeWorld(&platform);
  SeedRandom(*world, 1);
  world->process.launchPending = 1;
  world->process.launchPlayerCount = 2;
  world->process.practice = kPracticeStage;
  LoopOptions loop;
  loop.maxFrames = kFrames;
  loop.script = &script;
  const double start = ThreadCpuMs();
  RunMainLoop(*world, loop);
  return ThreadCpuMs() - start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: online_bench SOURCE_DIR PORT [JOIN_PORT]\n");
    return 2;
  }
  std::ifstream file(std::string(argv[1]) + "/tests/fixtures/runs/stage0_two_players.txt");
  std::stringstream text;
  text << file.rdbuf();
  const std::string run = text.str();
  const uint16_t port = static_cast<uint16_t>(std::atoi(argv[2]));
  const uint16_t joinPort = static_cast<uint16_t>(argc > 3 ? std::atoi(argv[3]) : port);

  const double localMs = LocalCpuMs(run);
  Side host{kRoleHost, port, Half(run, kRoleHost), {}};
  Side joiner{kRoleJoiner, joinPort, Half(run, kRoleJoiner), {}};
  std::thread hostThread(PlaySide, &host);
  std::thread joinThread(PlaySide, &joiner);
  hostThread.join();
  joinThread.join();
  std::printf("local: %.1f us of CPU a frame\n", localMs * 1000.0 / kFrames);
  for (const Side* side : {&host, &joiner}) {
    const OnlineStats& s = side->stats;
    std::printf(
        "%s: %s; delay %d frames, round trip %d ms, %" PRId64 " of %" PRId64
        " frames waited (%.2f %%, %" PRId64 " ms; first at %" PRId64 ", longest %" PRId64
        " ms), %.1f us of CPU a frame (%+.1f us)\n",
        side->role == kRoleHost ? "host" : "joiner", side->ok ? "played" : "FAILED", s.delay, s.roundTripMs,
        s.waitedFrames, s.frames,
        s.frames > 0 ? 100.0 * static_cast<double>(s.waitedFrames) / static_cast<double>(s.frames)
                     : 0.0,
        s.waitedMs, s.firstWaited, s.longestWaitMs, side->cpuMs * 1000.0 / kFrames, (side->cpuMs - localMs) * 1000.0 / kFrames);
  }
  return host.ok && joiner.ok ? 0 : 1;
}
