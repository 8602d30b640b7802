/*
 * Captures a run as it is played. BeforeFrame takes the starting values on the set-up frame and
 * resets the buffers, RecordInput appends each frame's input, and AfterStep hashes the world every
 * 60 frames or ends the recording when the game restarts. TakeFinished copies everything into a
 * Replay. The buffers are allocated once in the constructor and reused for every run, and
 * recording_ gates each step.
 */
#include "replay/recorder.h"

#include <cstdio>

#include "replay/build_identity.h"
#include "world/hash.h"
#include "replay/run_start.h"
#include "world/world.h"

namespace {

// 432000 frames give 7200 periodic hashes plus the final one: 7201, the most Finish can store.
constexpr size_t kMaxHashes = static_cast<size_t>(kReplayMaxFrames / kReplayHashEvery + 1);

// How a run ended, from the scene that sent it to the title.
ReplayEnding EndingFrom(int32_t scene) {
  switch (scene) {
    case kSceneTrialEnd: return ReplayEnding::kCleared;
    case kSceneGameOver:
    case kSceneContinueStage:
    case kSceneContinueBoss: return ReplayEnding::kGameOver;
    case kScenePauseStage:
    case kScenePauseBoss: return ReplayEnding::kAbandoned;
    default: return ReplayEnding::kStopped;
  }
}

std::string DateTimeText(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return text;
}

}  // namespace

ReplayRecorder::ReplayRecorder(size_t inputBytes)
    : startScratch_(new uint8_t[kRunStartMaxBytes]),
      start_(new uint8_t[kRunStartMaxBytes]),
      inputBuffer_(new uint8_t[inputBytes]),
      input_(inputBuffer_.get(), inputBytes),
      hashes_(new uint64_t[kMaxHashes]) {}

void ReplayRecorder::BeforeFrame(World& world) {
  if (recording_ || world.process.sceneState != kSceneStartRun) return;
  startSize_ = CaptureRunStart(world, startScratch_.get(), start_.get());
  if (startSize_ == 0) return;   // cannot happen with the fields as they are
  recording_ = true;
  // A new run drops a replay that was not taken: finished_ is cleared, and the input and hashes
  // start over.
  finished_ = false;
  startedAt_ = LocalNow();
  stage_ = world.process.stageIndex;
  players_ = world.process.playerCount;
  input_.Reset();
  hashCount_ = 0;
}

void ReplayRecorder::RecordInput(World& world, const FrameInput& input) {
  if (!recording_) return;
  // Checked before Add, so the frame that would not fit is not recorded and the replay holds the
  // frames before it.
  if (input_.frames() >= kReplayMaxFrames || !input_.HasRoom()) {
    std::fprintf(stderr, "velmora: the run is longer than a replay holds; its replay ends at "
                         "frame %lld\n", static_cast<long long>(input_.frames()));
    Finish(world, ReplayEnding::kStopped);
    return;
  }
  input_.Add(input);
}

void ReplayRecorder::AfterStep(World& world, int32_t steppedScene) {
  if (!recording_) return;
  if (world.process.sceneState == kSceneRestart) {
    Finish(world, EndingFrom(steppedScene));
    return;
  }
  // Runs after RecordInput, so frames() already counts this frame: frame 60 stores hashes_[0]. A
  // frame that ends the run goes to Finish instead and skips this hash.
  if (input_.frames() % kReplayHashEvery == 0) hashes_[hashCount_++] = HashWorld(world);
}

void ReplayRecorder::EndNow(World& world, ReplayEnding ending) {
  if (recording_) Finish(world, ending);
}

void ReplayRecorder::Finish(World& world, ReplayEnding ending) {
  // A run that ends on a checkpoint's frame has not had it taken yet; the last
  // frame's hash follows, even when it is the same.
  while (static_cast<int64_t>(hashCount_) < input_.frames() / kReplayHashEvery) {
    hashes_[hashCount_++] = HashWorld(world);
  }
  hashes_[hashCount_++] = HashWorld(world);
  input_.Finish();
  ending_ = ending;
  recording_ = false;
  // A recording with no frames is not offered, since a replay of zero frames is refused when read.
  finished_ = input_.frames() > 0;
}

Replay ReplayRecorder::TakeFinished(LocalDateTime* startedAt) {
  finished_ = false;
  *startedAt = startedAt_;
  Replay replay;
  replay.build = BuildIdentity();
  replay.recordedAt = DateTimeText(startedAt_);
  replay.stage = stage_;
  replay.players = players_;
  replay.ending = ending_;
  replay.frames = input_.frames();
  replay.runStart.assign(start_.get(), start_.get() + startSize_);
  replay.input.assign(input_.data(), input_.data() + input_.size());
  replay.hashes.assign(hashes_.get(), hashes_.get() + hashCount_);
  return replay;
}
