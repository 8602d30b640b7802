#include "game/main_loop.h"

#include <cstdio>

#include "game/input_script.h"
#include "game/pacing.h"
#include "game/scene.h"
#include "world/world.h"
#include "input/pad.h"
#include "platform/platform.h"

namespace {

// A window that loses the focus during a stage or a boss fight pauses the game
// as player 1's pause button would: the button reads pressed for this frame.
// Over any other scene, and while the button is already held, nothing happens.
void PauseOnFocusLoss(World& world, int32_t pads[2]) {
  if (!world.platform->TakeFocusLost()) return;
  int32_t state = world.process.sceneState;
  if (state != kSceneStagePlay && state != kSceneBossFight) return;
  int32_t button = world.process.buttonMap[0][kActionPause];
  if (button < 0 || button >= kPadCounters || world.process.padState[0][button] != 0) return;
  pads[0] |= 1 << button;
}

}  // namespace

void PollInput(World& world, const InputScript* script) {
  Platform& platform = *world.platform;
  uint8_t keys[256];
  int32_t pads[2];
  if (script != nullptr) {
    // The script is the whole input: the window's focus is not part of it.
    script->StateAt(world.process.frame, keys, pads);
  } else {
    platform.ReadKeyboard(keys);
    pads[0] = platform.ReadJoypad(1);
    pads[1] = platform.ReadJoypad(2);
    PauseOnFocusLoss(world, pads);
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
    if (last) break;
  }
}
