// Records the run being played: its starting values as it starts, the input of
// every frame, the world hash every 60 frames, and how it ended.
//
// The recorder belongs to the driver, not to the world: a recording is no state
// of the game, is larger than all of it but the stage field, and must not be
// copied or hashed with it. Its buffers are taken once, when it is made, so
// recording allocates nothing while the game runs. A run longer than a replay
// holds (two hours) is recorded up to there and its replay ends as "stopped".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/player_files.h"
#include "replay/input_stream.h"
#include "replay/replay_file.h"

struct World;

class ReplayRecorder {
 public:
  // Room for two hours of input that changes on every frame.
  static constexpr size_t kInputBytes = size_t{4} << 20;

  explicit ReplayRecorder(size_t inputBytes = kInputBytes);
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  bool recording() const { return recording_; }
  // True once a run has ended and its replay waits in TakeFinished.
  bool finished() const { return finished_; }

  // Before the frame's input is read: a frame that sets a run up starts a recording.
  void BeforeFrame(World& world);
  // The input the frame reads; a recording that is full ends here, before it.
  void RecordInput(World& world, const FrameInput& input);
  // After the scene step, with the scene it stepped: the hash every 60 frames,
  // and the end of the recording when the run has left for the title.
  void AfterStep(World& world, int32_t steppedScene);
  // The process ends (window closed, frame limit) while a run is recorded.
  void EndNow(World& world, ReplayEnding ending);

  // The replay of the run that ended, and the date and time it started.
  Replay TakeFinished(LocalDateTime* startedAt);

 private:
  void Finish(World& world, ReplayEnding ending);

  bool recording_ = false;
  bool finished_ = false;
  LocalDateTime startedAt_{};
  int32_t stage_ = 0;
  int32_t players_ = 1;
  ReplayEnding ending_ = ReplayEnding::kStopped;
  std::unique_ptr<uint8_t[]> startScratch_;
  std::unique_ptr<uint8_t[]> start_;
  size_t startSize_ = 0;
  std::unique_ptr<uint8_t[]> inputBuffer_;
  InputEncoder input_;
  std::unique_ptr<uint64_t[]> hashes_;
  size_t hashCount_ = 0;
};
