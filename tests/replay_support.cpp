/*
 * Records a headless run through the main loop with a replay recorder and reads the saved file
 * back, or plays a replay through a fresh headless game and reports how far it matched. DataFolder
 * copies data/dat into a scratch folder, links in the build's generated media and makes that
 * folder the working folder, so both functions read and write relative paths there. Each function
 * closes the world's timing log before returning.
 */
#include "tests/replay_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/input_script.h"
#include "game/main_loop.h"
#include "platform/player_files.h"
#include "replay/playback.h"
#include "replay/recorder.h"
#include "replay/replay_folder.h"
#include "world/random.h"
#include "world/world.h"

namespace {

// A relative path, so the file lands in the working folder; it is removed before recording so a
// stale file is never read back.
constexpr const char* kRecordPath = "recorded.vrp";

void CloseTimingLog(World& world) {
  if (world.timingLog != nullptr) std::fclose(world.timingLog);
  // Nulled after closing so a second call does nothing.
  world.timingLog = nullptr;
}

}  // namespace

DataFolder::DataFolder() : cwd_(dir_.path()) {
  const std::filesystem::path dat = std::filesystem::path(dir_.path()) / "dat";
  std::filesystem::copy(SourceDir() / "data/dat", dat, std::filesystem::copy_options::recursive);
  // The generated media, where the build made them: a run then reads what a
  // player's does and says nothing of missing pictures.
  for (const char* media : {"img", "se", "bgm"}) {
    const std::filesystem::path made = BuildDir() / "dat" / media;
    // Only media folders the build produced are linked; missing ones are skipped.
    if (std::filesystem::is_directory(made)) std::filesystem::create_directory_symlink(made, dat / media);
  }
}

Replay Record(const RecordedRun& run) {
  InputScript script;
  std::string error;
  EXPECT_TRUE(script.Parse(run.script, &error)) << error;
  TestGame game(run.platform);
  World& world = game.w();
  SeedRandom(world, run.seed);
  world.presentation.language = run.language;
  if (run.launchPlayers != 0 || run.practice != kPracticeNone) {
    world.process.launchPending = 1;
    // A practice run with launchPlayers 0 still launches, with one player.
    world.process.launchPlayerCount = run.launchPlayers != 0 ? run.launchPlayers : 1;
    world.process.practice = run.practice;
  }
  ReplayRecorder recorder(run.inputBytes);
  std::remove(kRecordPath);
  LoopOptions options;
  options.script = &script;
  options.maxFrames = run.frames;
  options.recorder = &recorder;
  options.recordPath = kRecordPath;
  // As a run in the window: every finished run goes into the replay folder too.
  options.saveIntoFolder = true;
  RunMainLoop(world, options);
  // Ends a run still going when the frames ran out, so its replay is saved too.
  recorder.EndNow(world, ReplayEnding::kStopped);
  if (recorder.finished()) SaveFinishedReplay(recorder, true, kRecordPath);
  CloseTimingLog(world);

  std::vector<uint8_t> bytes;
  Replay replay;
  EXPECT_TRUE(ReadWholeFile(kRecordPath, kReplayMaxBytes, &bytes, &error)) << error;
  EXPECT_TRUE(ParseReplay(bytes.data(), bytes.size(), &replay, &error)) << error;
  return replay;
}

PlaybackResult PlayBack(const Replay& replay, HeadlessPlatform::Options platform,
                        Language language) {
  TestGame game(platform);
  World& world = game.w();
  world.presentation.language = language;
  ReplayPlayback playback(replay);
  // Prepare must come before the loop that steps the playback.
  playback.Prepare(world);
  LoopOptions options;
  options.playback = &playback;
  RunMainLoop(world, options);
  CloseTimingLog(world);
  return {playback.done(), playback.frame(), playback.mismatchFrame(), playback.lastMatchFrame()};
}
