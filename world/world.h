// The one world object: every value of the game, split by lifetime, plus the
// platform it draws and plays through. Routines take it explicitly; nothing else
// in the game keeps mutable state.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "world/presentation.h"
#include "world/records.h"
#include "world/handles.h"

class Platform;

// Scene numbers; numbers not listed are unused.
enum SceneStateNumber : int32_t {
  kSceneNone = -1,   // no scene: a scene table row that writes none after its step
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

// Values of ProcessState::practice: the run the command line asked for.
enum PracticeKind : int32_t {
  kPracticeNone = 0,
  kPracticeStage = 1,   // the stage without its first dialogue
  kPracticeBoss = 2,    // straight to the boss entry
};

// The stage index of the extra stage; the story's stages come before it.
constexpr int32_t kExtraStage = kStageNumbers - 1;

// The music and effect levels run 0 .. kMaxVolumeLevel (the key-configuration
// screen's five steps); the configuration, the online hello and the replay
// agree on it.
constexpr int32_t kMaxVolumeLevel = 4;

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

#define FRAME_PACING_FIELDS(FIELD, OUTSIDE)                                             \
  FIELD(int32_t, frameCycleIndex, )                                                     \
  FIELD(int32_t, cycleStartTime, )                                                      \
  FIELD(int32_t, lastFrameTime, )
VELMORA_RECORD(FramePacing, FRAME_PACING_FIELDS)

#define RANDOM_STATE_FIELDS(FIELD, OUTSIDE)                                             \
  FIELD(uint64_t, state, )
VELMORA_RECORD(RandomState, RANDOM_STATE_FIELDS)

#define FADE_SCREEN_FIELDS(FIELD, OUTSIDE)                                              \
  FIELD(int32_t, counter, )                                                             \
  FIELD(int32_t, brightness, )
VELMORA_RECORD(FadeScreen, FADE_SCREEN_FIELDS)

enum MenuPhase : int32_t {
  kMenuFadingIn = 0,
  kMenuChoosing = 1,
  kMenuFadingOut = 2,
};

#define MENU_SCREEN_FIELDS(FIELD, OUTSIDE)                                              \
  FIELD(int32_t, counter, )                                                             \
  FIELD(int32_t, brightness, )                                                          \
  FIELD(MenuPhase, phase, )
VELMORA_RECORD(MenuScreen, MENU_SCREEN_FIELDS)

#define CONTINUE_SCREEN_FIELDS(FIELD, OUTSIDE)                                          \
  FIELD(int32_t, counter, )                                                             \
  FIELD(int32_t, cursor, )  /* 0 yes, 1 no */                                           \
  FIELD(int32_t, leaving, )  /* 1: no was chosen early; leave once the counter reaches 64 */
VELMORA_RECORD(ContinueScreen, CONTINUE_SCREEN_FIELDS)

#define ENDINGS_SCREEN_FIELDS(FIELD, OUTSIDE)                                           \
  FIELD(int32_t, cursor, )                                                              \
  FIELD(int32_t, selected, )                                                            \
  FIELD(int32_t, viewing, )                                                             \
  FIELD(int32_t, counter, )                                                             \
  FIELD(int32_t, brightness, )
VELMORA_RECORD(EndingsScreen, ENDINGS_SCREEN_FIELDS)

// What lives for the whole process: handles, settings, records, input, screens.
#define PROCESS_STATE_FIELDS(FIELD, OUTSIDE)                                            \
  FIELD(int64_t, frame, )  /* passes of the main loop so far */                         \
  /* set by the quit scene; the loop ends after the step */                             \
  FIELD(int32_t, quitRequested, )                                                       \
  OUTSIDE(FramePacing, pacing, )                                                        \
  FIELD(RandomState, random, )                                                          \
  FIELD(SceneStateNumber, sceneState, )                                                 \
  FIELD(int32_t, stageIndex, )                                                          \
  FIELD(int32_t, playerCount, )                                                         \
  FIELD(int32_t, stageFrameCounter, )                                                   \
  /* Input. */                                                                          \
  FIELD(int32_t, keyHoldCount, [kKeyCount])                                             \
  FIELD(int32_t, padState, [kPadSlots][kPadCounters])                                   \
  FIELD(int32_t, buttonMap, [kPadSlots][kActionCount])                                  \
  FIELD(int32_t, keyConfigEdit, [6])  /* 1P shot, skip, pause; 2P shot, skip, pause */  \
  FIELD(int32_t, keyConfigRow, )                                                        \
  /* Sound. */                                                                          \
  FIELD(SoundRequest, soundRequests, [kSoundEffectSlots])                               \
  FIELD(int32_t, seVolumeLevel, )                                                       \
  FIELD(int32_t, bgmVolumeLevel, )                                                      \
  OUTSIDE(int32_t, musicHandle, )                                                       \
  FIELD(int32_t, musicPhase, )                                                          \
  /* Records. */                                                                        \
  FIELD(int32_t, extraUnlocked, )                                                       \
  FIELD(int32_t, endingFlags, [3])                                                      \
  /* Front-end screens. */                                                              \
  FIELD(FadeScreen, splash, )                                                           \
  FIELD(MenuScreen, menu, )                                                             \
  FIELD(int32_t, menuCursor, )                                                          \
  FIELD(int32_t, pauseCursors, [2])                                                     \
  /* image handle of the frame a pause was entered on */                                \
  OUTSIDE(int32_t, pauseCapture, )                                                      \
  FIELD(ContinueScreen, continueScreen, )                                               \
  FIELD(FadeScreen, gameOver, )                                                         \
  FIELD(EndingsScreen, endings, )                                                       \
  FIELD(FadeScreen, closing, )                                                          \
  /* Dialogue. */                                                                       \
  FIELD(DialogueLine, dialogueScript, [kDialogueLines])                                 \
  FIELD(DialogueCursor, dialogueCursor, )                                               \
  FIELD(char, textRows, [kDialogueRows][kDialogueTextBytes])                            \
  FIELD(PortraitSlot, portraitSlots, [kPortraitSlots])                                  \
  FIELD(int32_t, dialogueFrameCounter, )                                                \
  FIELD(int32_t, dialogueFade, )                                                        \
  OUTSIDE(AssetHandles, assets, )                                                       \
  /* A run asked for on the command line: the restart goes to the run start with */     \
  /* these values instead of to the title, once. */                                     \
  FIELD(int32_t, launchPending, )                                                       \
  FIELD(int32_t, launchPlayerCount, )                                                   \
  FIELD(int32_t, launchStageIndex, )                                                    \
  /* Practice: the next run start goes straight to the stage load without */            \
  /* dialogue 1, or to the boss entry; that start clears it. */                         \
  FIELD(PracticeKind, practice, )
VELMORA_RECORD(ProcessState, PROCESS_STATE_FIELDS)

// What a run resets (the restart and the run start).
#define RUN_STATE_FIELDS(FIELD, OUTSIDE)                                                \
  FIELD(PlayerRecord, players, [2])                                                     \
  FIELD(PositionTrail, trails, [2])                                                     \
  FIELD(CompanionRecord, companion, )                                                   \
  FIELD(EnemyRecord, enemies, [kEnemyPoolSize])                                         \
  FIELD(WaveRow, waveTable, [kWaveTableSize])                                           \
  FIELD(EffectRecord, effects, [kEffectPoolSize])                                       \
  FIELD(EffectSequence, sequences, [kEffectSequenceCount])                              \
  FIELD(ScreenShake, shake, )                                                           \
  FIELD(ItemRecord, items, [kItemPoolSize])                                             \
  FIELD(BossRecord, bosses, [kBossSlotCount])                                           \
  FIELD(int32_t, sharedBossMode, )
VELMORA_RECORD(RunState, RUN_STATE_FIELDS)

// What a stage load replaces.
#define STAGE_STATE_FIELDS(FIELD, OUTSIDE)                                              \
  FIELD(double, scrollX, )                                                              \
  FIELD(double, scrollY, )                                                              \
  FIELD(double, scrollVX, )                                                             \
  FIELD(double, scrollVY, )                                                             \
  FIELD(int32_t, stageClock, )                                                          \
  FIELD(int32_t, stageLength, )                                                         \
  FIELD(int32_t, stageBrightness, )                                                     \
  FIELD(int32_t, mapWidth, )                                                            \
  FIELD(int32_t, mapRows, )                                                             \
  FIELD(StageEvent, events, [kStageEventCount])                                         \
  FIELD(BlockCell, blocks, [kMapRowsMax][kMapColumns])
VELMORA_RECORD(StageState, STAGE_STATE_FIELDS)

struct World {
  // Resources the game uses but does not own as state; never hashed.
  Platform* platform;
  std::FILE* timingLog;          // "txt.txt", opened on the first frame
  bool timingLogOpened;          // the open was tried (it may have failed)
  bool recordsReadOnly;          // a replay plays: its run must not change the player's records
  Presentation presentation;     // what the players chose to see by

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
// Writes every page of the world back as it is: the pages calloc handed out
// lazily are then the process's own, and the first run's set-up (which clears
// the block grid) no longer spends a third of a second taking them. For the
// moments when time is free and a slow frame is not (before online play).
void TouchWorldPages(World& world);
