// gamecontrollerdb.txt: any bytes as the mapping file beside dat/. The loader
// refuses a file over its limit unread, and otherwise hands it to SDL's mapping
// parser: a count of mappings added, or -1 with a reason. SDL keeps the mappings
// for the process, so the subsystem is restarted every 4096 runs to drop them.
#include <SDL.h>

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/sdl/pads.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {});
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Fail("no game controller subsystem");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int runs = 0;
  if (++runs % 4096 == 0) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Fail("the subsystem did not restart");
  }
  WriteInput("gamecontrollerdb.txt", data, size);
  std::string error;
  int added = LoadPadMappings("gamecontrollerdb.txt", &error);
  if (added < -1) Fail("a count below -1");
  if (added == -1 && error.empty()) Fail("a refused file without a reason");
  if (added > 0 && size == 0) Fail("mappings from an empty file");
  return 0;
}
