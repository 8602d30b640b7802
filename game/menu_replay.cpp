#include "game/menu_replay.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/player_files.h"
#include "replay/build_identity.h"
#include "replay/playback.h"
#include "replay/replay_file.h"
#include "world/world.h"

bool PlayMenuReplay(World& world, const std::string& path, const LoopOptions& loop,
                    MenuReplayResult* result, std::string* error) {
  std::vector<uint8_t> bytes;
  Replay replay;
  if (!ReadWholeFile(path, kReplayMaxBytes, &bytes, error) ||
      !ParseReplay(bytes.data(), bytes.size(), &replay, error)) {
    std::fprintf(stderr, "velmora: replay %s: %s\n", path.c_str(), error->c_str());
    return false;
  }
  if (replay.build != BuildIdentity()) {
    std::fprintf(stderr,
                 "velmora: warning: replay %s was recorded by %s, this is %s; playing it anyway\n",
                 path.c_str(), replay.build.c_str(), BuildIdentity());
  }
  ReplayPlayback playback(std::move(replay), path);
  // The restart takes the replay's run as it takes the command line's.
  playback.Prepare(world);
  world.process.sceneState = kSceneRestart;
  LoopOptions played;
  played.maxFrames = loop.maxFrames;
  played.screenshotPath = loop.screenshotPath;
  played.hashLog = loop.hashLog;
  played.playback = &playback;
  played.playbackControls = true;
  result->end = RunMainLoop(world, played);
  playback.Report();
  result->frames = playback.frame();
  result->mismatchFrame = playback.mismatchFrame();
  // However it ended, the player's own settings come back (kept as the run
  // started; before that nothing of them had changed).
  if (playback.started()) {
    playback.Leave(world);
  } else {
    world.process.launchPending = 0;
    world.recordsReadOnly = false;
  }
  return true;
}
