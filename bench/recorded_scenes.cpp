/*
 * Records the draw calls of chosen moments of seeded headless play and replays them on any
 * platform. Each SceneRecipe names a scene state, optionally a stage-clock window, a stage and a
 * frame limit. RecordScene plays the same seeded run twice through Play. The first pass finds
 * where the kept frames begin, either the (offset + 1)-th frame in the scene or the run of frames
 * in-scene frames with the most draws. The second pass keeps each frame's draw list, so it depends
 * on the run repeating exactly under ChooseKeys's input. MakeReplayTarget builds a world with
 * every asset loaded, and ReplayFrame draws one recorded frame through it.
 */
#include "bench/recorded_scenes.h"

#include <deque>

#include "game/scene.h"
#include "world/random.h"
#include "world/world.h"
#include "assets/catalogue.h"
#include "input/pad.h"
#include "platform/headless/headless_platform.h"
#include "platform/keycodes.h"
#include "tools/stage_timeline/autopilot.h"

namespace {

// The keys of one frame: the autopilot in play, shot and skip in the story,
// yes to every continue, pause pressed once at the asked clock.
void ChooseKeys(const World& world, const SceneRecipe& recipe, bool* paused, uint8_t keys[256]) {
  // Every key starts released on every frame; only the keys set below are pressed.
  std::fill(keys, keys + 256, uint8_t{0});
  const ProcessState& p = world.process;
  int64_t frame = p.frame;
  int32_t scene = p.sceneState;
  PilotSettings pilot;
  if (scene == kSceneStagePlay || scene == kSceneBossFight) {
    for (int slot = 0; slot < p.playerCount; ++slot) FlyCharacter(world, slot, pilot, frame, keys);
    // The paused flag makes Escape go down on just one frame, and a negative pauseAtClock turns
    // pausing off.
    if (recipe.pauseAtClock >= 0 && !*paused && world.stage.stageClock >= recipe.pauseAtClock) {
      keys[kKeyEscape] = 1;
      *paused = true;
    }
  } else if (scene >= kSceneLoadDialogue1 && scene <= kSceneDialogue3) {
    // Returning with nothing pressed leaves each story page on screen.
    if (recipe.readStory) return;
    keys[kKeyLeftShift] = keys[kKeyA] = 1;
    // Z and S are pressed on even frames only, alternating pressed and released.
    keys[kKeyZ] = keys[kKeyS] = frame % 2 == 0;
  } else if ((scene == kSceneContinueStage || scene == kSceneContinueBoss) && frame % 2 == 0) {
    keys[kKeyZ] = 1;
  }
}

bool InScene(const World& world, const SceneRecipe& recipe) {
  if (world.process.sceneState != recipe.sceneState) return false;
  // The clock window applies only to stage play with clockFrom at 0 or above; both ends count, so
  // 6300 to 7599 covers 1300 clocks.
  if (recipe.clockFrom < 0 || recipe.sceneState != kSceneStagePlay) return true;
  int clock = world.stage.stageClock;
  return clock >= recipe.clockFrom && clock <= recipe.clockTo;
}

// Plays the run and calls visit(frame, in scene) after every frame; stops when
// visit says so or at the frame limit.
template <typename Visit>
void Play(const SceneRecipe& recipe, uint64_t seed, Visit visit) {
  HeadlessPlatform platform(HeadlessPlatform::Options{false, false, 1000});
  WorldPtr worldPtr = MakeWorld(&platform);
  World& world = *worldPtr;
  SeedRandom(world, seed);
  ProcessState& p = world.process;
  bool title = recipe.sceneState == kSceneTitle;
  // A title recipe starts from boot with nothing launched; every other recipe launches a
  // two-player run directly.
  if (!title) {
    p.launchPending = 1;
    p.launchPlayerCount = 2;
    p.launchStageIndex = recipe.stage;
    p.practice = recipe.practice ? kPracticeStage : kPracticeNone;
  }
  bool paused = false;
  for (int i = 0; i < recipe.frameLimit && platform.ProcessMessages() && platform.ClearScreen(); ++i) {
    uint8_t keys[256];
    ChooseKeys(world, recipe, &paused, keys);
    PollKeyboard(world, keys);
    PollJoypad(world, 0, 0);
    PollJoypad(world, 1, 0);
    StepScene(world);
    if (p.quitRequested) break;
    platform.Flip();
    // The frame counter advances after the step, and ChooseKeys reads its parity on the next
    // frame.
    ++p.frame;
    // visit sees this frame's draws after Flip; returning false ends the run early.
    if (!visit(platform, i, InScene(world, recipe))) break;
  }
}

}  // namespace

const std::vector<SceneRecipe>& RecordedSceneSpecs() {
  static const std::vector<SceneRecipe> kSpecs = {
      {"title", 0, false, kSceneTitle, -1, -1, -1, 400, true, false},
      {"dialogue page", 0, false, kSceneDialogue1, -1, -1, -1, 400, true, true},
      {"stage 0 climax", 0, true, kSceneStagePlay, 6300, 7599, -1, 9000, true, false},
      {"stage 0 boss", 0, true, kSceneBossFight, -1, -1, -1, 8600 + 600 + 3600, true, false},
      {"extra rush", 6, true, kSceneStagePlay, 300, 1099, -1, 1400, true, false},
      {"extra boss", 6, true, kSceneBossFight, -1, -1, -1, 1400 + 600 + 3600, true, false},
      {"pause", 0, true, kScenePauseStage, -1, -1, 7000, 7400, false, false},
  };
  return kSpecs;
}

RecordedScene RecordScene(const SceneRecipe& recipe, int frames, bool densest, uint64_t seed,
                          int offset, int lead) {
  // First pass: where the kept frames begin.
  int start = -1;
  // The window holds the draw counts of the last frames frames, with 0 for frames outside the
  // scene.
  std::deque<size_t> window;
  size_t sum = 0, best = 0;
  int inRow = 0, seen = 0;
  Play(recipe, seed, [&](const HeadlessPlatform& platform, int i, bool in) {
    seen += in ? 1 : 0;
    if (!densest) {
      // With offset 0 the first in-scene frame is chosen; returning start < 0 stops the play as
      // soon as it is found.
      if (in && seen == offset + 1) start = i;
      return start < 0;
    }
    inRow = in ? inRow + 1 : 0;
    window.push_back(in ? platform.draws().size() : 0);
    sum += window.back();
    if (static_cast<int>(window.size()) > frames) sum -= window.front(), window.pop_front();
    // Requiring inRow >= frames keeps only windows that lie wholly in the scene, and the strict >
    // keeps the earliest one on a tie.
    if (inRow >= frames && sum > best) best = sum, start = i - frames + 1;
    return true;
  });
  RecordedScene scene{recipe.name, {}, 0};
  if (start < 0) return scene;
  // The lead is cut down so the first kept frame is never below 0: with lead 30 and start 10, the
  // lead becomes 10 and recording starts at frame 0.
  scene.lead = std::min(lead, start);
  int end = start + frames;
  start -= scene.lead;
  // Second pass: the run again (it is the same run) keeping those frames, the
  // kept frames of the scene ending with it.
  seen = 0;
  Play(recipe, seed, [&](const HeadlessPlatform& platform, int i, bool in) {
    seen += in ? 1 : 0;
    if (i >= start && (i < start + scene.lead || in)) scene.frames.push_back(platform.draws());
    // Recording stops at end, or at the first frame past the lead that falls outside the scene.
    return i + 1 < end && !(i >= start + scene.lead && !in);
  });
  return scene;
}

ReplayTarget MakeReplayTarget(std::unique_ptr<Platform> platform) {
  ReplayTarget target{std::move(platform), nullptr};
  // With no platform, the target is returned without a world.
  if (target.platform == nullptr) return target;
  target.world = MakeWorld(target.platform.get());
  LoadAllAssets(*target.world);
  return target;
}

void ReplayFrame(Platform& platform, const std::vector<DrawCall>& calls) {
  platform.ClearScreen();
  ReplayDraws(calls, platform);
  platform.Flip();
}
