// The players' keyboard keys: any bytes as keys.cfg. The reader either refuses
// the file with a reason and leaves the keys alone, or gives keys a player
// could have chosen, none twice, which write out and read back the same.
#include <string>

#include "front/keys_file.h"
#include "fuzz/fuzz_support.h"
#include "input/key_bindings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/config"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(kKeysFilePath, data, size);
  KeyBindings untouched;
  untouched.keys[kBoundFirstShot] = kKeyC;
  untouched.keys[kBoundFirstSkip] = kKeyV;
  KeyBindings read = untouched;
  std::string error;
  if (!ReadKeysFile(kKeysFilePath, &read, &error)) {
    if (!(read == untouched)) Fail("a refused file changed the keys");
    if (error.empty()) Fail("a refused file without a reason");
    return 0;
  }
  if (size > kKeysFileMaxBytes) Fail("a file over the limit was read");
  if (!BindingsValid(read)) Fail("keys a player could not choose, or one key twice");
  if (!WriteKeysFile(kKeysFilePath, read)) Fail("cannot write the keys");
  KeyBindings again;
  if (!ReadKeysFile(kKeysFilePath, &again, &error) || !(read == again)) {
    Fail("the written keys do not read back the same");
  }
  return 0;
}
