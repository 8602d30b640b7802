// The player's options: any bytes as options.cfg. The reader either refuses the
// file with a reason and leaves the options alone, or gives values the options
// screen could have chosen, which write out and read back the same.
#include <string>

#include "front/options_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/config"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(kOptionsFilePath, data, size);
  const SavedOptions untouched{Language::kEnglish, 75, true, DrawingChoice::kGpu};
  SavedOptions read = untouched;
  std::string error;
  if (!ReadOptionsFile(kOptionsFilePath, &read, &error)) {
    if (!(read == untouched)) Fail("a refused file changed the options");
    if (error.empty()) Fail("a refused file without a reason");
    return 0;
  }
  if (size > kOptionsFileMaxBytes) Fail("a file over the limit was read");
  if (!IsGameSpeed(read.speedPercent)) Fail("a game speed the screen does not offer");
  if (read.language && *read.language >= Language::kLanguageCount) Fail("an unknown language");
  if (read.drawing > DrawingChoice::kGpu) Fail("an unknown drawing path");
  if (!WriteOptionsFile(kOptionsFilePath, read)) Fail("cannot write the options");
  SavedOptions again;
  if (!ReadOptionsFile(kOptionsFilePath, &again, &error) || !(read == again)) {
    Fail("the written options do not read back the same");
  }
  return 0;
}
