// The table of scene steps. A change of scene is a write to sceneState; the new
// scene's own step runs on the next frame, the sound steps already in this one.
#include "app/scene.h"

#include <iterator>

#include "app/stage_frame.h"
#include "app/world.h"
#include "assets/catalogue.h"
#include "front/sound.h"

namespace {

void StepLoadAssets(World& world) { LoadAllAssets(world); }

void StepAfterStory(World& world) {
  if (world.process.stageIndex < 4) world.process.sceneState = kSceneTrialEnd;
}

void StepQuit(World& world) { world.process.quitRequested = 1; }

// The run reset leads to the title, or once to the run the command line asked
// for, set up as the main menu would, with the music where the menu leaves it.
void StepRestart(World& world) {
  ResetRun(world);
  ProcessState& p = world.process;
  p.sceneState = kSceneTitle;
  if (p.launchPending == 0) return;
  p.launchPending = 0;
  p.playerCount = p.launchPlayerCount;
  p.stageIndex = p.launchStageIndex;
  p.sceneState = kSceneStartRun;
  p.musicPhase = kMusicLoadDialogue;
}

// A practice run skips the first dialogue, and with it the dialogue music: the
// sequencer waits for the stage piece instead.
void StepStartRun(World& world) {
  PrepareRun(world);
  ProcessState& p = world.process;
  if (p.practice == 0) {
    p.sceneState = kSceneLoadDialogue1;
    return;
  }
  p.sceneState = kSceneLoadStage;
  if (p.musicPhase == kMusicLoadDialogue) p.musicPhase = kMusicLoadStage;
}

constexpr SceneEntry kNone = {nullptr, -1};

// One row a scene number.
constexpr SceneEntry kSceneTable[kSceneStateCount] = {
    {StepLoadAssets, kSceneRestart},   // 0 load assets
    {StepRestart, -1},                 // 1 restart: reset the run, then 4
    {StepStartRun, -1},                // 2 start a run, then 11 (18 when practising)
    kNone,                             // 3
    kNone,                             // 4 title
    kNone,                             // 5
    kNone,                             // 6 main menu
    kNone,                             // 7
    kNone,                             // 8 key configuration
    kNone,                             // 9
    kNone,                             // 10
    {nullptr, kSceneDialogue1},        // 11 load dialogue 1
    kNone,                             // 12 dialogue 1
    {nullptr, kSceneDialogue2},        // 13 load dialogue 2
    kNone,                             // 14 dialogue 2
    {nullptr, kSceneDialogue3},        // 15 load dialogue 3
    kNone,                             // 16 dialogue 3
    kNone,                             // 17
    {LoadStage, kSceneStagePlay},      // 18 load the stage
    kNone,                             // 19
    {StageFrame, -1},                  // 20 stage play
    kNone,                             // 21
    kNone,                             // 22
    {EnterBosses, kSceneBossFight},    // 23 boss entry
    {BossFrame, -1},                   // 24 boss fight
    kNone,                             // 25
    kNone,                             // 26
    kNone,                             // 27
    kNone,                             // 28
    {StepAfterStory, -1},              // 29 after the story
    kNone,                             // 30
    kNone,                             // 31
    kNone,                             // 32
    kNone,                             // 33
    kNone,                             // 34
    kNone,                             // 35
    kNone,                             // 36
    kNone,                             // 37 closing image
    kNone,                             // 38 game over
    {StepQuit, -1},                    // 39 quit
    kNone,                             // 40 pause over a stage
    kNone,                             // 41 pause over a boss fight
    kNone,                             // 42 endings screen
    kNone,                             // 43 continue during a stage
    kNone,                             // 44 continue during a boss fight
};
static_assert(std::size(kSceneTable) == kSceneStateCount);

}  // namespace

SceneEntry SceneEntryFor(int32_t state) {
  if (state < 0 || state >= kSceneStateCount) return kNone;
  return kSceneTable[state];
}

void StepScene(World& world) {
  ClearSoundRequests(world);
  int32_t state = world.process.sceneState;
  SceneEntry entry = SceneEntryFor(state);
  if (entry.step != nullptr) entry.step(world);
  if (entry.nextSameFrame >= 0) world.process.sceneState = entry.nextSameFrame;
  if (state == kSceneQuit) return;
  PlaySoundRequests(world);
  StepMusic(world);
}
