#include "game/main_loop.h"

#include <cinttypes>
#include <cstdio>

#include "game/dump.h"
#include "game/front_door.h"
#include "game/input_script.h"
#include "game/pacing.h"
#include "game/playback_viewer.h"
#include "game/scene.h"
#include "input/key_bindings.h"
#include "input/pad.h"
#include "platform/platform.h"
#include "platform/undrawn_platform.h"
#include "replay/input_stream.h"
#include "replay/playback.h"
#include "replay/recorder.h"
#include "replay/replay_folder.h"
#include "world/hash.h"
#include "world/world.h"

namespace {

// A window that loses the focus during a stage or a boss fight pauses the game
// as the first player's pause button would: the button reads pressed for this frame.
// Over any other scene, and while the button is already held, nothing happens.
void PauseOnFocusLoss(World& world, int32_t pads[2]) {
  if (!world.platform->TakeFocusLost()) return;
  int32_t state = world.process.sceneState;
  if (state != kSceneStagePlay && state != kSceneBossFight) return;
  const int32_t button = world.process.buttonMap[kFirstPlayer][kActionPause];
  if (button < 0 || button >= kPadCounters) return;
  if (world.process.padState[kFirstPlayer][button] != 0) return;
  pads[kFirstPlayer] |= 1 << button;
}

// What the loop keeps between its passes.
struct LoopState {
  explicit LoopState(Platform& platform) : undrawn(platform) {}
  UndrawnPlatform undrawn;   // for the fast-forward's frames that are not shown
  PlaybackViewer viewer;
  FrontDoor door;            // the screens around the main menu
  bool dumped = false;
  bool playbackLeft = false;
};

FrameInput ReadLiveInput(World& world, const InputScript* script) {
  Platform& platform = *world.platform;
  uint8_t keys[256];
  int32_t pads[2];
  if (script != nullptr) {
    // The script is the whole input: the window's focus is not part of it.
    script->StateAt(world.process.frame, keys, pads);
  } else {
    platform.ReadKeyboard(keys);
    // The keys the players chose become the game's own before anything reads or
    // records them.
    TranslateKeys(world.presentation.keys, keys);
    pads[kFirstPlayer] = platform.ReadJoypad(1);
    pads[kSecondPlayer] = platform.ReadJoypad(2);
    PauseOnFocusLoss(world, pads);
  }
  return MakeFrameInput(keys, pads);
}

// The hold counters read exactly what a replay records, whether or not one is made.
void ApplyInput(World& world, const FrameInput& input) {
  uint8_t keys[256];
  int32_t pads[2];
  ExpandFrameInput(input, keys, pads);
  PollKeyboard(world, keys);
  PollJoypad(world, kFirstPlayer, pads[kFirstPlayer]);
  PollJoypad(world, kSecondPlayer, pads[kSecondPlayer]);
}

bool Playing(const LoopOptions& options) {
  return options.playback != nullptr && !options.playback->done();
}

void DumpIfDue(World& world, const LoopOptions& options, LoopState& state) {
  const ReplayPlayback& playback = *options.playback;
  if (state.dumped || options.dumpAt < 0 || !playback.started() ||
      playback.frame() != options.dumpAt) {
    return;
  }
  state.dumped = true;
  if (!WriteDump(world, options.dumpPath)) {
    std::fprintf(stderr, "velmora: cannot write the dump %s\n", options.dumpPath);
  }
}

void NoteRecorder(World& world, const LoopOptions& options, int32_t steppedScene) {
  ReplayRecorder& recorder = *options.recorder;
  if (steppedScene >= 0) recorder.AfterStep(world, steppedScene);
  if (recorder.finished()) SaveFinishedReplay(recorder, options.saveIntoFolder, options.recordPath);
}

// The frame's input is recorded, reaches the hold counters and the scene steps.
bool StepWithInput(World& world, const LoopOptions& options, ReplayRecorder* recorder,
                   const FrameInput& input) {
  if (recorder != nullptr && recorder->recording()) {
    recorder->RecordInput(world, input);
    NoteRecorder(world, options, -1);
  }
  ApplyInput(world, input);
  const int32_t scene = world.process.sceneState;
  StepScene(world);
  if (world.process.quitRequested) return false;
  ++world.process.frame;
  if (recorder != nullptr) NoteRecorder(world, options, scene);
  return true;
}

// One frame: its input, the scene step and the replays' bookkeeping. False when
// the game quits (the frame is then not counted).
bool StepFrame(World& world, const LoopOptions& options, LoopState& state) {
  const bool playing = Playing(options);
  ReplayRecorder* recorder = playing ? nullptr : options.recorder;
  if (recorder != nullptr) recorder->BeforeFrame(world);
  if (playing) {
    options.playback->BeforeFrame(world);
    DumpIfDue(world, options, state);
  }
  const FrameInput input =
      playing ? options.playback->NextInput() : ReadLiveInput(world, options.script);
  if (!StepWithInput(world, options, recorder, input)) return false;
  if (playing) {
    options.playback->AfterStep(world);
    DumpIfDue(world, options, state);
  }
  return true;
}

int StepsThisFrame(World& world, const LoopOptions& options, LoopState& state) {
  if (!options.playbackControls || !Playing(options)) return 1;
  return state.viewer.StepsThisFrame(world, *options.playback);
}

// After a replay: the title and live input, or the end of the loop.
bool ContinueAfterPlayback(World& world, const LoopOptions& options, LoopState& state) {
  if (options.playback == nullptr || !options.playback->done() || state.playbackLeft) return true;
  options.playback->Report();
  if (!options.leaveAfterPlayback) return false;
  options.playback->Leave(world);
  state.playbackLeft = true;
  return true;
}

}  // namespace

void PollInput(World& world, const InputScript* script) {
  ApplyInput(world, ReadLiveInput(world, script));
}

bool StepGivenFrame(World& world, const LoopOptions& options, const FrameInput& input) {
  if (options.recorder != nullptr) options.recorder->BeforeFrame(world);
  return StepWithInput(world, options, options.recorder, input);
}

LoopEnd RunMainLoop(World& world, const LoopOptions& options) {
  Platform& platform = *world.platform;
  LoopState state(platform);
  while (platform.ProcessMessages()) {
    if (state.door.open) {
      switch (UpdateFrontDoor(world, state.door, options)) {
        case DoorEnd::kOpen:
          if (!platform.ClearScreen()) return LoopEnd::kClosed;
          DrawFrontDoor(world, state.door);
          platform.Flip();
          WaitForNextFrame(world, world.presentation.gameSpeedPercent);
          continue;
        case DoorEnd::kShut:
          break;  // the world steps in this same pass
        case DoorEnd::kClosed:
          return LoopEnd::kClosed;
        case DoorEnd::kQuit:
          return LoopEnd::kQuit;
        case DoorEnd::kFrameLimit:
          return LoopEnd::kFrameLimit;
      }
    }
    const int steps = StepsThisFrame(world, options, state);
    if (steps == 0) {
      if (!platform.ClearScreen()) return LoopEnd::kClosed;
      state.viewer.ShowPaused(world);
    }
    for (int k = 0; k < steps; ++k) {
      // Of several steps only the last is drawn; the others cost no pixels.
      const bool shown = k == steps - 1;
      if (shown && !platform.ClearScreen()) return LoopEnd::kClosed;
      world.platform = shown ? &platform : &state.undrawn;
      const bool going = StepFrame(world, options, state);
      world.platform = &platform;
      if (!going) return LoopEnd::kQuit;
    }
    // The screens around the menu answer the players' own keys and joypads,
    // never a script's or a replay's.
    if (options.script == nullptr && !Playing(options)) WatchMainMenu(world, state.door);
    state.viewer.BeforeShow(world);
    if (options.playbackControls && Playing(options)) state.viewer.DrawMarks(world);
    platform.Flip();
    bool last = options.maxFrames >= 0 && world.process.frame >= options.maxFrames;
    if (last && options.screenshotPath != nullptr &&
        !platform.SaveScreenshot(options.screenshotPath)) {
      std::fprintf(stderr, "velmora: cannot save the screenshot %s\n", options.screenshotPath);
    }
    WaitForNextFrame(world, world.presentation.gameSpeedPercent);
    const int64_t frame = world.process.frame;
    if (options.hashLog != nullptr && (last || frame % kHashLogEvery == 0)) {
      std::fprintf(options.hashLog, "%" PRId64 " %016" PRIx64 "\n", frame, HashWorld(world));
    }
    if (last) return LoopEnd::kFrameLimit;
    if (!ContinueAfterPlayback(world, options, state)) return LoopEnd::kPlaybackDone;
  }
  return LoopEnd::kClosed;
}
