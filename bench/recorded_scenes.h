// Real frames to replay: the game is played headless over the real data in
// build/dat (the working directory must be the build folder), flown by the
// stage autopilot through the stage and the boss fight, with shot and skip held
// through the dialogues, and the lists of draws of chosen frames are kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/world.h"
#include "platform/cpu/draw_list.h"
#include "platform/platform.h"

// Which part of which run a scene is.
struct SceneRecipe {
  const char* name;
  int stage;              // 0 or 6
  bool practice;          // straight into the stage
  int32_t sceneState;     // the scene the frames are taken from
  int clockFrom, clockTo; // stage clock range (stage play only; -1 for any)
  int pauseAtClock;       // presses pause at this stage clock, or -1
  int frameLimit;         // gives up after this many frames
  bool densest;           // the densest stretch of the scene, or its start
  bool readStory;         // lets the story scenes play at reading speed (no keys)
};

// The scenes of the benchmark and the exactness test: title, a dialogue page,
// stage 0's climax and boss fight, the extra stage's rush and boss, pause.
const std::vector<SceneRecipe>& RecordedSceneSpecs();

struct RecordedScene {
  std::string name;
  std::vector<std::vector<DrawCall>> frames;
  int lead;   // frames played just before the scene's own, kept first
};

// Plays the scene's run on a headless platform and keeps `frames` consecutive
// frames of it: those with the most draws in all (the densest stretch), or,
// when densest is off, those from `offset` frames into the scene on (fewer
// when the scene ends first). Up to `lead` frames of the run just before them
// are kept too, first, for warming caches as the game would have.
RecordedScene RecordScene(const SceneRecipe& recipe, int frames, bool densest, uint64_t seed = 1,
                          int offset = 0, int lead = 0);

// A platform to replay recorded lists on: it has loaded every asset the way the
// game does, so that the handles in the lists name the same images.
struct ReplayTarget {
  std::unique_ptr<Platform> platform;
  WorldPtr world;
};
ReplayTarget MakeReplayTarget(std::unique_ptr<Platform> platform);

// One recorded frame: cleared, every draw, shown.
void ReplayFrame(Platform& platform, const std::vector<DrawCall>& calls);
