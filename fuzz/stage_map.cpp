// The stage block map: any bytes as dat/blockmat/stage0.map. The reader keeps to
// the grid, places only the blocks of the map's alphabet, and leaves a map size
// inside the grid.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "field/blocks.h"
#include "field/stage_files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/blockmat"});
  return 0;
}

namespace {

// The reader expects a cleared grid. Clearing all of it costs far more than the
// read, so only what this input can reach is cleared: in each row, a cell per
// byte of its line and one for its end, and of each cell the part before its
// bullets, which the reader never writes.
void ClearReachableCells(StageState& stage, const uint8_t* data, size_t size) {
  size_t row = 0;
  size_t start = 0;
  for (size_t i = 0; i <= size && row < kMapRowsMax; ++i) {
    if (i < size && data[i] != '\n') continue;
    size_t columns = std::min<size_t>(kMapColumns, i - start + 1);
    for (size_t column = 0; column < columns; ++column) {
      std::memset(&stage.blocks[row][column], 0, offsetof(BlockCell, bullets));
    }
    row += 1;
    start = i + 1;
  }
}

bool IsPlacedBlock(const BlockCell& cell) {
  return cell.graphic >= 0 && cell.graphic <= 3 && cell.behaviour >= 0 &&
         cell.behaviour < kBlockBehaviourCount && (cell.hitPoints == 100 || cell.hitPoints == 50);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = FuzzWorld();
  WriteInput("dat/blockmat/stage0.map", data, size);
  StageState& stage = world.stage;
  ClearReachableCells(stage, data, size);
  stage.mapWidth = 0;
  stage.mapRows = 0;
  // Everything from the map size on is the reader's, but the events between.
  auto* first = reinterpret_cast<const char*>(&stage.mapWidth);
  WorldMargins margins(world, first, reinterpret_cast<const char*>(&world + 1) - first);
  StageEvent events[kStageEventCount];
  std::memcpy(events, stage.events, sizeof events);
  ReadStageMap(world);
  margins.Check("the map reader wrote before the map size");
  if (std::memcmp(events, stage.events, sizeof events) != 0) {
    Fail("the map reader wrote over the event list");
  }
  if (stage.mapWidth < 0 || stage.mapWidth >= kMapColumns || stage.mapRows < 0 ||
      stage.mapRows >= kMapRowsMax) {
    Fail("the map size lies outside the grid");
  }
  for (int row = 0; row <= stage.mapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const BlockCell& cell = stage.blocks[row][column];
      if (cell.present && !IsPlacedBlock(cell)) Fail("a cell holds a block the map cannot make");
    }
  }
  return 0;
}
