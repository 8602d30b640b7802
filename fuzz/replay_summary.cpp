// The replays screen's summary of a replay: any bytes as the start of a file of
// any size. A summary that is refused says why on one line; one that is read
// never claims more than a whole read of the same file would, and a whole
// replay that reads gives the same summary.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first eight bytes say how much larger the file is than what was read.
  uint64_t beyond = 0;
  if (size >= 8) {
    std::memcpy(&beyond, data, 8);
    data += 8;
    size -= 8;
    beyond %= uint64_t{64} << 20;
  }
  if (size > kReplaySummaryMaxBytes) size = kReplaySummaryMaxBytes;
  Replay summary;
  std::string error;
  if (!ParseReplaySummary(data, size, size + beyond, &summary, &error)) {
    if (error.empty()) Fail("a summary refused without a reason");
    if (error.find('\n') != std::string::npos) Fail("a reason longer than one line");
    return 0;
  }
  if (summary.players != 1 && summary.players != 2) Fail("a summary with a bad player count");
  if (summary.frames < 1 || summary.frames > kReplayMaxFrames) Fail("a summary with a bad length");
  if (static_cast<int>(summary.ending) >= static_cast<int>(ReplayEnding::kEndingCount)) {
    Fail("a summary with an unknown ending");
  }
  if (beyond == 0) {
    Replay whole;
    if (ParseReplay(data, size, &whole, &error) &&
        (whole.build != summary.build || whole.recordedAt != summary.recordedAt ||
         whole.stage != summary.stage || whole.players != summary.players ||
         whole.ending != summary.ending || whole.frames != summary.frames)) {
      Fail("the summary differs from the whole replay's");
    }
  }
  return 0;
}
