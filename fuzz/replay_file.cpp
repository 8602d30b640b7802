// The replay file: any bytes as a replay. A file that is refused says why on one
// line; one that is read writes back to the same bytes, its input gives exactly
// the frames it claims, and its starting values go into a world, which takes
// them and nothing else.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "replay/input_stream.h"
#include "replay/replay_file.h"
#include "replay/run_start.h"

namespace {

void CheckInput(const Replay& replay) {
  InputDecoder decoder(replay.input.data(), replay.input.size());
  FrameInput input{};
  int64_t frames = 0;
  while (decoder.Next(&input)) {
    if (++frames > replay.frames) Fail("the input goes on past the frames it claims");
  }
  if (frames != replay.frames) Fail("the input ends before the frames it claims");
}

void CheckRunStartGoesIn(const Replay& replay) {
  World& world = FuzzWorld();
  static StageState stageBefore;
  stageBefore = world.stage;
  std::string error;
  if (!ApplyRunStart(world, replay.runStart.data(), replay.runStart.size(), &error)) {
    Fail("starting values that were read are refused when put in place");
  }
  if (std::memcmp(&stageBefore, &world.stage, sizeof stageBefore) != 0) {
    Fail("the starting values wrote into the stage field");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Replay replay;
  std::string error;
  if (!ParseReplay(data, size, &replay, &error)) {
    if (error.empty()) Fail("a replay refused without a reason");
    if (error.find('\n') != std::string::npos) Fail("a reason longer than one line");
    return 0;
  }
  const std::vector<uint8_t> again = SerializeReplay(replay);
  if (again.size() != size || std::memcmp(again.data(), data, size) != 0) {
    Fail("a replay that was read does not write back to its own bytes");
  }
  CheckInput(replay);
  CheckRunStartGoesIn(replay);
  return 0;
}
