// The window settings file: any bytes as window.cfg. The reader either refuses
// the file and leaves the settings alone, or gives values inside their ranges
// that write out and read back the same.
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/sdl/window_settings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/config"});
  return 0;
}

namespace {

bool Same(const WindowSettings& a, const WindowSettings& b) {
  return a.width == b.width && a.height == b.height && a.x == b.x && a.y == b.y &&
         a.fullscreen == b.fullscreen;
}

bool InRange(const WindowSettings& s) {
  auto side = [](int v) { return v >= kWindowMinSide && v <= kWindowMaxSide; };
  auto offset = [](int v) { return v >= -kWindowMaxOffset && v <= kWindowMaxOffset; };
  return side(s.width) && side(s.height) && offset(s.x) && offset(s.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput("dat/config/window.cfg", data, size);
  const WindowSettings untouched{7, 7, 7, 7, true};
  WindowSettings read = untouched;
  std::string error;
  if (!ReadWindowSettings("dat/config/window.cfg", &read, &error)) {
    if (!Same(read, untouched)) Fail("a refused file changed the settings");
    if (error.empty()) Fail("a refused file without a reason");
    return 0;
  }
  if (size > kWindowSettingsMaxBytes) Fail("a file over the limit was read");
  if (!InRange(read)) Fail("a value outside its range was accepted");
  if (!WriteWindowSettings("dat/config/window.cfg", read)) Fail("cannot write the settings");
  WindowSettings again;
  if (!ReadWindowSettings("dat/config/window.cfg", &again, &error) || !Same(read, again)) {
    Fail("the written settings do not read back the same");
  }
  return 0;
}
