// The online screens' remembered settings: any bytes as online.cfg. The reader
// either refuses the file with a reason and leaves the settings alone, or gives
// fields the join screen could have typed and a port in range, which write out
// and read back the same.
#include <string>

#include "front/online_settings.h"
#include "front/text_field.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/config"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(kOnlineSettingsPath, data, size);
  const OnlineSettings untouched{"kept", "KEPT", 9};
  OnlineSettings read = untouched;
  std::string error;
  if (!ReadOnlineSettings(kOnlineSettingsPath, &read, &error)) {
    if (!(read == untouched)) Fail("a refused file changed the settings");
    if (error.empty()) Fail("a refused file without a reason");
    return 0;
  }
  if (size > kOnlineSettingsMaxBytes) Fail("a file over the limit was read");
  if (!FieldAccepts(FieldKind::kAddress, read.address)) Fail("an address the field refuses");
  if (!FieldAccepts(FieldKind::kCode, read.code)) Fail("a code the field refuses");
  if (read.port < 1) Fail("port 0 was accepted");
  if (!WriteOnlineSettings(kOnlineSettingsPath, read)) Fail("cannot write the settings");
  OnlineSettings again;
  if (!ReadOnlineSettings(kOnlineSettingsPath, &again, &error) || !(read == again)) {
    Fail("the written settings do not read back the same");
  }
  return 0;
}
