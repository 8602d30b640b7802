/*
 * Drives one replay through the game's own frames. Prepare has the launch path start the recorded
 * stage and player count. On the set-up frame, BeforeFrame snapshots the process into viewer_ and
 * applies the recorded starting values. NextInput gives decoded input only while started_ is set
 * and done_ is not, and AfterStep counts frames and compares world hashes. Leave restores the
 * player's settings from the snapshot, and Report prints the outcome once.
 */
#include "replay/playback.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "replay/build_identity.h"
#include "replay/run_start.h"
#include "world/hash.h"
#include "world/world.h"

// decoder_ points into replay_.input, so replay_ must be built before it, which the members'
// declared order ensures.
ReplayPlayback::ReplayPlayback(Replay replay, std::string name)
    : replay_(std::move(replay)),
      name_(std::move(name)),
      decoder_(replay_.input.data(), replay_.input.size()),
      viewer_(std::make_unique<ProcessState>()) {}

ReplayPlayback::~ReplayPlayback() = default;

void ReplayPlayback::Prepare(World& world) {
  ProcessState& p = world.process;
  // The launch fields make the run start at the replay's stage and player count, and
  // recordsReadOnly stays set until Leave clears it.
  p.launchPending = 1;
  p.launchPlayerCount = replay_.players;
  p.launchStageIndex = replay_.stage;
  world.recordsReadOnly = true;
}

void ReplayPlayback::BeforeFrame(World& world) {
  if (started_ || world.process.sceneState != kSceneStartRun) return;
  *viewer_ = world.process;
  std::string error;
  // The values were checked when the file was read; they cannot fail here.
  if (!ApplyRunStart(world, replay_.runStart.data(), replay_.runStart.size(), &error)) {
    done_ = true;
    return;
  }
  started_ = true;
}

FrameInput ReplayPlayback::NextInput() {
  FrameInput input{};
  // Before the start and after the end the input is all zero, and the decoder does not advance.
  if (started_ && !done_) decoder_.Next(&input);
  return input;
}

void ReplayPlayback::AfterStep(World& world) {
  if (!started_ || done_) return;
  ++frame_;
  // Frame 60 checks hashes[0] and frame 120 checks hashes[1]; the file's count of frames / 60 + 1
  // hashes keeps the index in range.
  if (frame_ % kReplayHashEvery == 0) {
    Check(world, replay_.hashes[static_cast<size_t>(frame_ / kReplayHashEvery - 1)]);
  }
  // On a final frame that is a multiple of 60, such as 120, both hashes[1] and hashes[2] are
  // checked.
  if (frame_ == replay_.frames) {
    Check(world, replay_.hashes.back());
    done_ = true;
  } else if (world.process.sceneState == kSceneRestart) {
    // The run is over before the recording was: the worlds have parted.
    if (mismatchFrame_ < 0) mismatchFrame_ = frame_;
    done_ = true;
  }
}

void ReplayPlayback::Check(World& world, uint64_t expected) {
  if (mismatchFrame_ >= 0) return;
  if (HashWorld(world) == expected) {
    lastMatchFrame_ = frame_;
  } else {
    mismatchFrame_ = frame_;
  }
}

void ReplayPlayback::Leave(World& world) {
  ProcessState& p = world.process;
  const ProcessState& v = *viewer_;
  // Only these settings and screens come back from the snapshot; other process fields keep what
  // the replay left.
  std::memcpy(p.buttonMap, v.buttonMap, sizeof p.buttonMap);
  std::memcpy(p.keyConfigEdit, v.keyConfigEdit, sizeof p.keyConfigEdit);
  p.keyConfigRow = v.keyConfigRow;
  p.seVolumeLevel = v.seVolumeLevel;
  p.bgmVolumeLevel = v.bgmVolumeLevel;
  p.splash = v.splash;
  p.menu = v.menu;
  p.menuCursor = v.menuCursor;
  std::memcpy(p.pauseCursors, v.pauseCursors, sizeof p.pauseCursors);
  p.continueScreen = v.continueScreen;
  p.gameOver = v.gameOver;
  p.endings = v.endings;
  p.closing = v.closing;
  // The replay came in through the launch path; the player's game asks for no run.
  p.launchPending = 0;
  p.launchPlayerCount = 0;
  p.launchStageIndex = 0;
  p.practice = kPracticeNone;
  // The restart reads the records again and shows the title.
  p.sceneState = kSceneRestart;
  world.recordsReadOnly = false;
  done_ = true;
}

int32_t ReplayPlayback::ViewerButton(int action) const {
  // Reads the snapshot, because the world's button map is the replay's.
  return viewer_->buttonMap[kFirstPlayer][action];
}

void ReplayPlayback::Report() {
  if (reported_) return;
  reported_ = true;
  const char* name = name_.c_str();
  // A mismatch is reported even when done_ is set; a full match goes to standard output, which is
  // flushed.
  if (mismatchFrame_ >= 0) {
    // Another build may well play differently: the line says so.
    const std::string other = replay_.build == BuildIdentity()
                                  ? std::string()
                                  : "; it was recorded by " + replay_.build;
    std::fprintf(stderr,
                 "velmora: replay %s: the world differs from the recording at frame %lld (it "
                 "last matched at frame %lld)%s\n",
                 name, static_cast<long long>(mismatchFrame_),
                 static_cast<long long>(lastMatchFrame_), other.c_str());
  } else if (done_) {
    std::printf("velmora: replay %s: %lld frames, every hash matches\n", name,
                static_cast<long long>(frame_));
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "velmora: replay %s: stopped at frame %lld of %lld\n", name,
                 static_cast<long long>(frame_), static_cast<long long>(replay_.frames));
  }
}
