// The drawing paths on real frames: the lists of draws of the title, a dialogue
// page, the densest second of stage 0's climax and of its boss fight, of the
// extra stage's rush and of its boss, and the pause screen are recorded from
// headless runs over the real data, then each list is painted (a) by the CPU
// drawing path and (b) by SDL's software renderer, both off screen. Prints p50
// and p99 milliseconds per scene and the p99 of all frames together. Run it from
// the build folder (it reads dat/ there): ./bench/render_bench [FRAMES] [REPEATS] [SCENE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/world.h"
#include "bench/recorded_scenes.h"
#include "platform/sdl_platform.h"

namespace {

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

double TimeFrame(Platform& platform, const std::vector<DrawCall>& calls) {
  auto start = std::chrono::steady_clock::now();
  ReplayFrame(platform, calls);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 60;
  int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
  const char* only = argc > 3 ? argv[3] : nullptr;   // a scene name, to profile one
  if (!std::filesystem::exists("dat/img")) {
    std::fprintf(stderr, "render_bench: run it from the build folder (no dat/img here)\n");
    return 2;
  }
  ReplayTarget cpu = MakeReplayTarget(CreateOffscreenSdlPlatform(true));
  ReplayTarget sdl = MakeReplayTarget(CreateOffscreenSdlPlatform(false));
  if (cpu.platform == nullptr || sdl.platform == nullptr) {
    std::fprintf(stderr, "render_bench: cannot make the off-screen platforms\n");
    return 1;
  }
  std::printf("%-16s %6s %7s %9s %9s %9s %9s\n", "scene", "frames", "draws", "cpu p50",
              "cpu p99", "sdl p50", "sdl p99");
  std::vector<double> allCpu, allSdl;
  for (const SceneSpec& spec : RecordedSceneSpecs()) {
    if (only != nullptr && std::string(spec.name) != only) continue;
    bool densest = spec.densest;
    RecordedScene scene = RecordScene(spec, frames, densest);
    std::vector<double> cpuMs, sdlMs;
    size_t draws = 0;
    for (const auto& list : scene.frames) {   // warm the text and picture caches
      ReplayFrame(*cpu.platform, list);
      ReplayFrame(*sdl.platform, list);
      draws += list.size();
    }
    for (int r = 0; r < repeats; ++r) {
      for (const auto& list : scene.frames) {
        cpuMs.push_back(TimeFrame(*cpu.platform, list));
        sdlMs.push_back(TimeFrame(*sdl.platform, list));
      }
    }
    allCpu.insert(allCpu.end(), cpuMs.begin(), cpuMs.end());
    allSdl.insert(allSdl.end(), sdlMs.begin(), sdlMs.end());
    std::printf("%-16s %6zu %7zu %9.2f %9.2f %9.2f %9.2f\n", scene.name.c_str(), scene.frames.size(),
                scene.frames.empty() ? 0 : draws / scene.frames.size(), Percentile(cpuMs, 0.5),
                Percentile(cpuMs, 0.99), Percentile(sdlMs, 0.5), Percentile(sdlMs, 0.99));
  }
  double cpu99 = Percentile(allCpu, 0.99);
  double sdl99 = Percentile(allSdl, 0.99);
  std::printf("cpu p99 %.2f ms, sdl-software p99 %.2f ms, speed-up %.1f\n", cpu99, sdl99,
              cpu99 > 0 ? sdl99 / cpu99 : 0.0);
  return 0;
}
