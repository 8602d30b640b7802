// The table of scene steps. A change of scene is a write to sceneState; the new
// scene's own step runs on the next frame, the sound steps already in this one.
#include "game/scene.h"

#include <cstring>
#include <iterator>

#include "game/boss_practice.h"
#include "game/stage_frame.h"
#include "world/world.h"
#include "assets/catalogue.h"
#include "front/continue_screen.h"
#include "front/dialogue.h"
#include "front/endings.h"
#include "front/pause.h"
#include "front/sound.h"
#include "front/title.h"
#include "front/key_config.h"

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

// A run starts without what earlier scenes left of the stage field, the dialogue
// text and the sound requests (their play types stay after the requests are
// done): nothing reads them before the run makes its own, and without them a
// run's world follows from the values its replay keeps.
void ForgetLeftovers(World& world) {
  std::memset(&world.stage, 0, sizeof world.stage);
  std::memset(world.process.soundRequests, 0, sizeof world.process.soundRequests);
  ProcessState& p = world.process;
  std::memset(p.dialogueScript, 0, sizeof p.dialogueScript);
  std::memset(p.textRows, 0, sizeof p.textRows);
  p.dialogueCursor = DialogueCursor{};
  p.dialogueFrameCounter = 0;
  p.dialogueFade = 0;
}

// A practice run skips the first dialogue, and with it the dialogue music: the
// sequencer waits for the stage piece instead. Boss practice skips the stage too.
// Practice belongs to the run the command line started; the runs started from
// the menu later tell their story.
void StepStartRun(World& world) {
  ForgetLeftovers(world);
  PrepareRun(world);
  ProcessState& p = world.process;
  const PracticeKind practice = p.practice;
  p.practice = kPracticeNone;
  if (practice == kPracticeNone) {
    p.sceneState = kSceneLoadDialogue1;
    return;
  }
  if (practice == kPracticeBoss) {
    SkipToBossEntry(world);
    return;
  }
  p.sceneState = kSceneLoadStage;
  if (p.musicPhase == kMusicLoadDialogue) p.musicPhase = kMusicLoadStage;
}

void StepLoadDialogue1(World& world) { LoadDialogue(world, world.process.stageIndex, 1); }
void StepLoadDialogue2(World& world) { LoadDialogue(world, world.process.stageIndex, 2); }
void StepLoadDialogue3(World& world) { LoadDialogue(world, world.process.stageIndex, 3); }
void StepDialogue1(World& world) { PlayDialogue(world, kSceneLoadStage, 1); }
void StepDialogue2(World& world) { PlayDialogue(world, kSceneBossEntry, 2); }
void StepDialogue3(World& world) { PlayDialogue(world, kSceneAfterStory, 3); }

void StepPauseStage(World& world) { StepPause(world, kSceneStagePlay); }
void StepPauseBoss(World& world) { StepPause(world, kSceneBossFight); }

void StepContinueStage(World& world) {
  StepContinue(world, kSceneStagePlay);
  DrawContinue(world);
}

void StepContinueBoss(World& world) {
  StepContinue(world, kSceneBossFight);
  DrawContinue(world);
}

constexpr SceneEntry kNone = {nullptr, kSceneNone};

// One row a scene number.
constexpr SceneEntry kSceneTable[kSceneStateCount] = {
    {StepLoadAssets, kSceneRestart},       // 0 load assets
    {StepRestart, kSceneNone},             // 1 restart: reset the run, then the title
    {StepStartRun, kSceneNone},            // 2 start a run, then load dialogue 1 or practise
    kNone,                                 // 3
    {StepSplash, kSceneNone},              // 4 title
    kNone,                                 // 5
    {StepMenu, kSceneNone},                // 6 main menu
    kNone,                                 // 7
    {StepKeyConfig, kSceneNone},           // 8 key configuration
    kNone,                                 // 9
    kNone,                                 // 10
    {StepLoadDialogue1, kSceneDialogue1},  // 11 load dialogue 1
    {StepDialogue1, kSceneNone},           // 12 dialogue 1
    {StepLoadDialogue2, kSceneDialogue2},  // 13 load dialogue 2
    {StepDialogue2, kSceneNone},           // 14 dialogue 2
    {StepLoadDialogue3, kSceneDialogue3},  // 15 load dialogue 3
    {StepDialogue3, kSceneNone},           // 16 dialogue 3
    kNone,                                 // 17
    {LoadStage, kSceneStagePlay},          // 18 load the stage
    kNone,                                 // 19
    {StageFrame, kSceneNone},              // 20 stage play
    kNone,                                 // 21
    kNone,                                 // 22
    {EnterBosses, kSceneBossFight},        // 23 boss entry
    {BossFrame, kSceneNone},               // 24 boss fight
    kNone,                                 // 25
    kNone,                                 // 26
    kNone,                                 // 27
    kNone,                                 // 28
    {StepAfterStory, kSceneNone},          // 29 after the story
    kNone,                                 // 30
    kNone,                                 // 31
    kNone,                                 // 32
    kNone,                                 // 33
    kNone,                                 // 34
    kNone,                                 // 35
    kNone,                                 // 36
    {StepClosing, kSceneNone},             // 37 closing image
    {StepGameOver, kSceneNone},            // 38 game over
    {StepQuit, kSceneNone},                // 39 quit
    {StepPauseStage, kSceneNone},          // 40 pause over a stage
    {StepPauseBoss, kSceneNone},           // 41 pause over a boss fight
    {StepEndingsScreen, kSceneNone},       // 42 endings screen
    {StepContinueStage, kSceneNone},       // 43 continue during a stage
    {StepContinueBoss, kSceneNone},        // 44 continue during a boss fight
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
  if (entry.nextSameFrame != kSceneNone) world.process.sceneState = entry.nextSameFrame;
  if (state == kSceneQuit) return;
  PlaySoundRequests(world);
  StepMusic(world);
}
