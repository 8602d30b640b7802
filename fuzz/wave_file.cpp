// The enemy wave file: any bytes as dat/csv/stage_0.stg. The reader promises a
// table the enemy steps can run: every row it stores names a movement pattern
// and an attack kind that have routines, an image set and item kind that exist,
// and a finite position; and it writes nothing beside the table.
#include <cmath>
#include <cstring>

#include "enemy/attacks.h"
#include "enemy/movement.h"
#include "enemy/wave_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/csv"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = FuzzWorld();
  WriteInput("dat/csv/stage_0.stg", data, size);
  std::memset(world.run.waveTable, 0, sizeof world.run.waveTable);
  WorldMargins margins(world, world.run.waveTable, sizeof world.run.waveTable);
  LoadWaveTable(world);
  margins.Check("the wave reader wrote beside the wave table");
  for (const WaveRow& row : world.run.waveTable) {
    if (!IsMovementPattern(row.movementPattern) || !IsAttackKind(row.attackKind) ||
        row.imageKind < 0 || row.imageKind > 4 || row.itemKind < kItemNone || row.itemKind > kItemLife ||
        !std::isfinite(row.x) || !std::isfinite(row.y)) {
      Fail("the wave table holds a row the enemy steps cannot run");
    }
  }
  return 0;
}
