// The input script: any bytes as script text. A script that parses gives every
// frame a key state and two joypad masks; one that does not says why.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputScript script;
  std::string error;
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), &error)) {
    if (error.empty()) Fail("a script refused without a reason");
    return 0;
  }
  uint8_t keys[256];
  int32_t pads[2];
  for (int64_t frame :
       {int64_t{-1}, int64_t{0}, int64_t{1}, int64_t{59}, int64_t{1} << 40, INT64_MAX}) {
    script.StateAt(frame, keys, pads);
    for (uint8_t key : keys) {
      if (key > 1) Fail("a key state other than up or down");
    }
  }
  return 0;
}
