// The cost of the world hash, which replays store every second and online play
// exchanges: a world in the boss fight with all 8000 boss bullet slots in flight
// and the whole effect pool, first over stage 0's block map (read from dat/ when
// run in the build folder), then over a grid where every cell holds a block with
// a bullet in flight on the largest map the reader admits. Prints microseconds
// per hash.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_world.h"
#include "boss/boss.h"
#include "field/stage_files.h"
#include "platform/headless/headless_platform.h"
#include "world/hash.h"
#include "world/world.h"

namespace {

// Microseconds per hash over the given number of runs; the hashes are summed so
// that no run can be left out.
double TimeHash(const World& world, int runs, uint64_t* sum) {
  *sum += HashWorld(world);  // the first run touches the world's pages for the first time
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < runs; ++k) *sum += HashWorld(world);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count() * 1e6 / runs;
}

int PresentBlocks(const World& world) {
  int count = 0;
  for (const auto& row : world.stage.blocks) {
    for (const BlockCell& cell : row) count += cell.present;
  }
  return count;
}

// The largest map the reader admits, every cell a block with a bullet in flight.
void FillEveryCell(World& world) {
  world.stage.mapWidth = kMapColumns - 2;
  world.stage.mapRows = kMapRowsMax - 1;
  for (auto& row : world.stage.blocks) {
    for (BlockCell& cell : row) {
      cell.present = 1;
      cell.hitPoints = 100;
      cell.bullets[0].active = 1;
      cell.bullets[0].x = cell.x + 20;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 500;
  HeadlessPlatform::Options options;
  options.echoDebug = false;
  HeadlessPlatform platform(options);
  WorldPtr world = MakeBenchWorld(&platform, kSceneBossFight);
  World& w = *world;
  LoadStageField(w);
  EnterStageBosses(w);
  FillBossBullets(w);
  FillEffects(w);
  uint64_t sum = 0;
  const double map = TimeHash(w, runs, &sum);
  const int blocks = PresentBlocks(w);
  const int width = w.stage.mapWidth;
  const int rows = w.stage.mapRows;
  FillEveryCell(w);
  const double full = TimeHash(w, runs, &sum);
  std::printf("world hash, %d runs each: %.1f us with stage 0's map (%d x %d cells, %d blocks), "
              "%.1f us with the largest map, every cell a block with a bullet (checksum "
              "%016llx)\n",
              runs, map, width, rows, blocks, full, static_cast<unsigned long long>(sum));
  return 0;
}
