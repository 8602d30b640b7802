// The drawing paths on real frames: the lists of draws of the title, a dialogue
// page, the densest second of stage 0's climax and of its boss fight, of the
// extra stage's rush and of its boss, and the pause screen are recorded from
// headless runs over the real data, then each list is painted (a) by the CPU
// drawing path and (b) by SDL's software renderer, both off screen, each
// repetition on fresh platforms and after the second of play before the scene
// (so that no picture is cached that the game would not have cached). Prints
// p50 and p99 milliseconds per scene and the p99 of all frames together, and
// the processor time a frame of the CPU path took on all cores together (which
// a busy machine sways far less than the wall-clock percentiles). Run it from
// the build folder (it reads dat/ there):
//   ./bench/render_bench [FRAMES] [REPEATS] [SCENE|all] [cpu]
// where cpu paints with the CPU path alone (for profiling it).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "world/world.h"
#include "bench/recorded_scenes.h"
#include "platform/sdl/sdl_platform.h"

namespace {

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// Wall-clock milliseconds of one frame; *used gets the processor milliseconds
// of every thread of the process meanwhile.
double TimeFrame(Platform& platform, const std::vector<DrawCall>& calls, double* used) {
  std::clock_t clock = std::clock();
  auto start = std::chrono::steady_clock::now();
  ReplayFrame(platform, calls);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
  *used = 1000.0 * static_cast<double>(std::clock() - clock) / CLOCKS_PER_SEC;
  return ms;
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

struct Timings {
  std::vector<double> cpu, sdl;
  std::vector<double> cpuUsed;   // processor time of the CPU path's frames
};

// One pass over every scene on fresh platforms: each scene's second before it
// is painted first, untimed, so that its caches hold what the game's would.
void TimeScenes(const std::vector<RecordedScene>& scenes, bool cpuOnly,
                std::vector<Timings>* timings) {
  ReplayTarget cpu = MakeReplayTarget(CreateOffscreenSdlPlatform(true));
  ReplayTarget sdl = MakeReplayTarget(CreateOffscreenSdlPlatform(false));
  if (cpu.platform == nullptr || sdl.platform == nullptr) {
    std::fprintf(stderr, "render_bench: cannot make the off-screen platforms\n");
    std::exit(1);
  }
  for (size_t s = 0; s < scenes.size(); ++s) {
    const RecordedScene& scene = scenes[s];
    for (size_t i = 0; i < scene.frames.size(); ++i) {
      bool timed = static_cast<int>(i) >= scene.lead;
      double used;
      double ms = TimeFrame(*cpu.platform, scene.frames[i], &used);
      if (timed) (*timings)[s].cpu.push_back(ms), (*timings)[s].cpuUsed.push_back(used);
      if (cpuOnly) continue;
      ms = TimeFrame(*sdl.platform, scene.frames[i], &used);
      if (timed) (*timings)[s].sdl.push_back(ms);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 60;
  int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
  const char* only = argc > 3 && std::string(argv[3]) != "all" ? argv[3] : nullptr;
  bool cpuOnly = argc > 4 && std::string(argv[4]) == "cpu";
  if (!std::filesystem::exists("dat/img")) {
    std::fprintf(stderr, "render_bench: run it from the build folder (no dat/img here)\n");
    return 2;
  }
  std::vector<RecordedScene> scenes;
  for (const SceneRecipe& recipe : RecordedSceneSpecs()) {
    if (only == nullptr || std::string(recipe.name) == only) {
      scenes.push_back(RecordScene(recipe, frames, recipe.densest, 1, 0, 60));
    }
  }
  std::vector<Timings> timings(scenes.size());
  for (int r = 0; r < repeats; ++r) TimeScenes(scenes, cpuOnly, &timings);
  std::printf("%-16s %6s %7s %9s %9s %9s %9s %9s\n", "scene", "frames", "draws", "cpu p50",
              "cpu p99", "sdl p50", "sdl p99", "cpu used");
  std::vector<double> allCpu, allSdl, allUsed;
  for (size_t s = 0; s < scenes.size(); ++s) {
    const RecordedScene& scene = scenes[s];
    size_t draws = 0;
    for (size_t i = static_cast<size_t>(scene.lead); i < scene.frames.size(); ++i) {
      draws += scene.frames[i].size();
    }
    size_t timed = scene.frames.size() - static_cast<size_t>(scene.lead);
    const Timings& t = timings[s];
    allCpu.insert(allCpu.end(), t.cpu.begin(), t.cpu.end());
    allSdl.insert(allSdl.end(), t.sdl.begin(), t.sdl.end());
    allUsed.insert(allUsed.end(), t.cpuUsed.begin(), t.cpuUsed.end());
    std::printf("%-16s %6zu %7zu %9.2f %9.2f %9.2f %9.2f %9.2f\n", scene.name.c_str(), timed,
                timed == 0 ? 0 : draws / timed, Percentile(t.cpu, 0.5), Percentile(t.cpu, 0.99),
                Percentile(t.sdl, 0.5), Percentile(t.sdl, 0.99), Mean(t.cpuUsed));
  }
  std::printf("cpu path: %.2f ms of processor time a frame on all cores, mean of %zu frames\n",
              Mean(allUsed), allUsed.size());
  double cpu99 = Percentile(allCpu, 0.99);
  double sdl99 = Percentile(allSdl, 0.99);
  std::printf("cpu p99 %.2f ms, sdl-software p99 %.2f ms, speed-up %.1f\n", cpu99, sdl99,
              cpu99 > 0 ? sdl99 / cpu99 : 0.0);
  return 0;
}
