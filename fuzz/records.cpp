// The unlock record and the endings record: the same bytes as both
// dat/control/extra.cnt and dat/control/sp.cnt. The readers set only the unlock
// flag and the three ending flags.
#include <cstring>

#include "front/records.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/control"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = FuzzWorld();
  WriteInput(kUnlockRecordPath, data, size);
  WriteInput(kEndingsRecordPath, data, size);
  ProcessState& p = world.process;
  p.extraUnlocked = 0;
  std::memset(p.endingFlags, 0, sizeof p.endingFlags);
  static ProcessState before;
  before = p;
  ReadUnlockRecord(world);
  ReadEndingsRecord(world);
  before.extraUnlocked = p.extraUnlocked;
  std::memcpy(before.endingFlags, p.endingFlags, sizeof p.endingFlags);
  if (std::memcmp(&before, &p, sizeof p) != 0) Fail("a record reader wrote elsewhere");
  return 0;
}
