// The configuration file: any bytes as dat/config/config.cfg. The reader sets
// only the five buttons of the button map, their key-configuration copies and the
// two levels, each from a field of at most three characters.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "input/config.h"
#include "input/pad.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/config"});
  return 0;
}

namespace {

// A field of three characters converts to -99 .. 999.
bool IsShortValue(int32_t value) { return value >= -99 && value <= 999; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = FuzzWorld();
  WriteInput("dat/config/config.cfg", data, size);
  ProcessState& p = world.process;
  ResetButtonMap(world);
  p.bgmVolumeLevel = 0;
  p.seVolumeLevel = 1;
  static ProcessState before;
  before = p;
  ReadConfig(world);

  int32_t* const read[] = {&p.buttonMap[kFirstPlayer][kActionShot],
                           &p.buttonMap[kFirstPlayer][kActionSkip],
                           &p.buttonMap[kSecondPlayer][kActionShot],
                           &p.buttonMap[kSecondPlayer][kActionSkip],
                           &p.buttonMap[kFirstPlayer][kActionPause],
                           &p.bgmVolumeLevel,
                           &p.seVolumeLevel};
  for (int32_t* value : read) {
    if (!IsShortValue(*value)) Fail("a configuration value longer than its field");
  }
  const int32_t* first = p.buttonMap[kFirstPlayer];
  const int32_t* second = p.buttonMap[kSecondPlayer];
  const int32_t edits[] = {first[kActionShot], first[kActionSkip], first[kActionPause],
                           second[kActionShot], second[kActionSkip]};
  for (int i = 0; i < 5; ++i) {
    if (p.keyConfigEdit[i] != edits[i]) Fail("the key-configuration copy differs from the map");
  }
  // Everything else of the process stays as it was.
  std::memcpy(before.buttonMap, p.buttonMap, sizeof p.buttonMap);
  std::memcpy(before.keyConfigEdit, p.keyConfigEdit, sizeof p.keyConfigEdit);
  before.bgmVolumeLevel = p.bgmVolumeLevel;
  before.seVolumeLevel = p.seVolumeLevel;
  if (std::memcmp(&before, &p, sizeof p) != 0) Fail("the configuration reader wrote elsewhere");
  return 0;
}
