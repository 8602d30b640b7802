// The one world object: every value of the game, split by lifetime, plus the
// platform it draws and plays through. Routines take it explicitly; nothing else
// in the game keeps mutable state.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "world/records.h"
#include "world/handles.h"

class Platform;

// Scene numbers; numbers not listed are unused.
enum SceneStateNumber : int32_t {
  kSceneLoadAssets = 0,
  kSceneRestart = 1,
  kSceneStartRun = 2,
  kSceneTitle = 4,
  kSceneMainMenu = 6,
  kSceneKeyConfig = 8,
  kSceneLoadDialogue1 = 11,
  kSceneDialogue1 = 12,
  kSceneLoadDialogue2 = 13,
  kSceneDialogue2 = 14,
  kSceneLoadDialogue3 = 15,
  kSceneDialogue3 = 16,
  kSceneLoadStage = 18,
  kSceneStagePlay = 20,
  kSceneBossEntry = 23,
  kSceneBossFight = 24,
  kSceneAfterStory = 29,
  kSceneTrialEnd = 37,
  kSceneGameOver = 38,
  kSceneQuit = 39,
  kScenePauseStage = 40,
  kScenePauseBoss = 41,
  kSceneSpecialScreen = 42,
  kSceneContinueStage = 43,
  kSceneContinueBoss = 44,
  kSceneStateCount = 45,
};

// Button actions: indices into a ButtonMap row.
enum Action : int32_t {
  kActionLeft = 0,
  kActionUp = 1,
  kActionRight = 2,
  kActionDown = 3,
  kActionSpare4 = 4,
  kActionShot = 5,
  kActionSpare6 = 6,
  kActionPause = 7,
  kActionSkip = 8,
};

struct FramePacing {
  int32_t frameCycleIndex;
  int32_t cycleStartTime;
  int32_t lastFrameTime;
};

struct RandomState {
  uint64_t state;
};

struct FadeScreen {
  int32_t counter;
  int32_t brightness;
};

struct MenuScreen {
  int32_t counter;
  int32_t brightness;
  int32_t phase;        // 0 fading in, 1 choosing, 2 fading out
};

struct ContinueScreen {
  int32_t counter;
  int32_t cursor;       // 0 yes, 1 no
  int32_t leaving;      // 1: no was chosen early; leave once the counter reaches 64
};

struct EndingsScreen {
  int32_t cursor;
  int32_t selected;
  int32_t viewing;
  int32_t counter;
  int32_t brightness;
};

// What lives for the whole process: handles, settings, records, input, screens.
struct ProcessState {
  int64_t frame;                 // passes of the main loop so far
  int32_t quitRequested;         // set by the quit scene; the loop ends after the step
  FramePacing pacing;
  RandomState random;

  int32_t sceneState;
  int32_t stageIndex;
  int32_t playerCount;
  int32_t stageFrameCounter;

  // Input.
  int32_t keyHoldCount[kKeyCount];
  int32_t padState[kPadSlots][kPadCounters];
  int32_t buttonMap[kPadSlots][kActionCount];
  int32_t keyConfigEdit[6];      // 1P shot, skip, pause; 2P shot, skip, pause
  int32_t keyConfigRow;

  // Sound.
  SoundRequest soundRequests[kSoundEffectSlots];
  int32_t seVolumeLevel;
  int32_t bgmVolumeLevel;
  int32_t musicHandle;
  int32_t musicPhase;

  // Records.
  int32_t extraUnlocked;
  int32_t endingFlags[3];

  // Front-end screens.
  FadeScreen splash;
  MenuScreen menu;
  int32_t menuCursor;
  int32_t pauseCursors[2];
  int32_t pauseCapture;          // image handle of the frame a pause was entered on
  ContinueScreen continueScreen;
  FadeScreen gameOver;
  EndingsScreen endings;
  FadeScreen closing;

  // Dialogue.
  DialogueLine dialogueScript[kDialogueLines];
  DialogueCursor dialogueCursor;
  char textRows[kDialogueRows][kDialogueTextBytes];
  PortraitSlot portraitSlots[kPortraitSlots];
  int32_t dialogueFrameCounter;
  int32_t dialogueFade;

  AssetHandles assets;

  // A run asked for on the command line: the restart goes to the run start with
  // these values instead of to the title, once.
  int32_t launchPending;
  int32_t launchPlayerCount;
  int32_t launchStageIndex;
  // Practice: the run start goes straight to the stage load, without dialogue 1.
  int32_t practice;
};

// What a run resets (state 1 and state 2).
struct RunState {
  PlayerRecord players[2];
  PositionTrail trails[2];
  CompanionRecord companion;
  EnemyRecord enemies[kEnemyPoolSize];
  WaveRow waveTable[kWaveTableSize];
  EffectRecord effects[kEffectPoolSize];
  EffectSequence sequences[kEffectSequenceCount];
  ScreenShake shake;
  ItemRecord items[kItemPoolSize];   // kept across runs: nothing clears the item pool
  BossRecord bosses[kBossSlotCount];
  int32_t sharedBossMode;
};

// What a stage load replaces.
struct StageState {
  double scrollX, scrollY;
  double scrollVX, scrollVY;
  int32_t stageClock;
  int32_t stageLength;
  int32_t stageBrightness;
  int32_t mapWidth;
  int32_t mapRows;
  StageEvent events[kStageEventCount];
  BlockCell blocks[kMapRowsMax][kMapColumns];
};

struct World {
  // Resources the game uses but does not own as state; never hashed.
  Platform* platform;
  std::FILE* timingLog;          // "txt.txt", opened on the first frame
  bool timingLogOpened;          // the open was tried (it may have failed)

  ProcessState process;
  RunState run;
  StageState stage;
};

struct WorldDeleter {
  void operator()(World* world) const;
};
using WorldPtr = std::unique_ptr<World, WorldDeleter>;

// A zeroed world bound to a platform. The world is large (the block grid), so it
// lives on the heap and its pages are zeroed lazily.
WorldPtr MakeWorld(Platform* platform);
