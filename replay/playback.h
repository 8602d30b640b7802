// Plays a replay back through the game's own frames: the run is set up through
// the command line's launch path, the run's starting values are put in place
// just before its set-up frame, every frame then reads the recorded input, and
// the world is checked against each stored hash. The first frame whose hash
// differs is kept, with the last one that matched: the run parted between them.
//
// While it plays, the player's records are not written (a replay of a cleared
// extra stage must not unlock anything), and when it ends the player's own
// settings and screens are put back and the game returns to the title.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "replay/input_stream.h"
#include "replay/replay_file.h"

struct ProcessState;
struct World;

class ReplayPlayback {
 public:
  // name is how the reports call the replay (its file, usually).
  explicit ReplayPlayback(Replay replay, std::string name = "");
  ~ReplayPlayback();
  ReplayPlayback(const ReplayPlayback&) = delete;
  ReplayPlayback& operator=(const ReplayPlayback&) = delete;

  // Before the process's first frame: the run is set up once the game has loaded.
  void Prepare(World& world);
  // Before the frame's input is read: puts the starting values in place on the
  // frame that sets the run up.
  void BeforeFrame(World& world);
  // The frame's input: the recorded one once the run has started.
  FrameInput NextInput();
  // After the scene step: checks the hash that is due; ends after the last
  // frame, or when the run has left for the title before it.
  void AfterStep(World& world);
  // Puts the player's own settings back and sends the game to the title.
  void Leave(World& world);
  // Says once how the playback went: every hash matched (standard output), the
  // first frame that differed, or where it stopped (standard error).
  void Report();

  bool started() const { return started_; }
  bool done() const { return done_; }
  // Frames of the replay played so far.
  int64_t frame() const { return frame_; }
  const Replay& replay() const { return replay_; }
  // The first frame whose world differed (-1: none so far), and the last that matched.
  int64_t mismatchFrame() const { return mismatchFrame_; }
  int64_t lastMatchFrame() const { return lastMatchFrame_; }
  // The player's own joypad index of an action (the replay's map is in the world).
  int32_t ViewerButton(int action) const;

 private:
  void Check(World& world, uint64_t expected);

  Replay replay_;
  std::string name_;
  InputDecoder decoder_;
  std::unique_ptr<ProcessState> viewer_;   // the process as it was before the replay
  bool reported_ = false;
  bool started_ = false;
  bool done_ = false;
  int64_t frame_ = 0;
  int64_t mismatchFrame_ = -1;
  int64_t lastMatchFrame_ = 0;
};
