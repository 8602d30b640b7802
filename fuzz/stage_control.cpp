// The stage control file: any bytes as dat/stc/stage_0.stc. The reader fills at
// most the ten events and writes nothing else of the stage.
#include <cstring>

#include "field/stage_files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/stc"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = FuzzWorld();
  WriteInput("dat/stc/stage_0.stc", data, size);
  StageState& stage = world.stage;
  std::memset(stage.events, 0, sizeof stage.events);
  WorldMargins margins(world, stage.events, sizeof stage.events);
  ReadStageControl(world);
  margins.Check("the control reader wrote beside the event list");
  bool ended = false;
  for (const StageEvent& event : stage.events) {
    // Events fill from the first one on, with no gap.
    if (event.active > 1 || (ended && event.active)) Fail("the event list has a gap");
    ended = ended || !event.active;
  }
  return 0;
}
