#include "game/main_loop.h"

#include <cinttypes>
#include <cstdio>

#include "game/input_script.h"
#include "game/pacing.h"
#include "game/scene.h"
#include "world/hash.h"
#include "world/world.h"
#include "input/pad.h"
#include "platform/platform.h"

void PollInput(World& world, const InputScript* script) {
  Platform& platform = *world.platform;
  uint8_t keys[256];
  int32_t pads[2];
  if (script != nullptr) {
    script->StateAt(world.process.frame, keys, pads);
  } else {
    platform.ReadKeyboard(keys);
    pads[0] = platform.ReadJoypad(1);
    pads[1] = platform.ReadJoypad(2);
  }
  PollKeyboard(world, keys);
  PollJoypad(world, 0, pads[0]);
  PollJoypad(world, 1, pads[1]);
}

void RunMainLoop(World& world, const LoopOptions& options) {
  Platform& platform = *world.platform;
  while (platform.ProcessMessages() && platform.ClearScreen()) {
    PollInput(world, options.script);
    StepScene(world);
    if (world.process.quitRequested) break;
    platform.Flip();
    ++world.process.frame;
    bool last = options.maxFrames >= 0 && world.process.frame >= options.maxFrames;
    if (last && options.screenshotPath != nullptr &&
        !platform.SaveScreenshot(options.screenshotPath)) {
      std::fprintf(stderr, "velmora: cannot save the screenshot %s\n", options.screenshotPath);
    }
    WaitForNextFrame(world);
    const int64_t frame = world.process.frame;
    if (options.hashLog != nullptr && (last || frame % kHashLogEvery == 0)) {
      std::fprintf(options.hashLog, "%" PRId64 " %016" PRIx64 "\n", frame, HashWorld(world));
    }
    if (last) break;
  }
}
