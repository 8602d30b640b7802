// The viewer's own keys while a replay plays in the window. They are read from
// the platform, never into the world, since the game's own presses are part of
// the recording: holding the skip key (or Tab) steps the scene up to 8 times
// per shown frame, drawing only the last; the pause key stops the playback and
// shows the frame it stopped on until it is pressed again. Over the shown frame
// the viewer marks that a replay plays, how fast, or that it is paused: drawn
// by the platform after the world's step, so no world hash sees it.
#pragma once

#include <cstdint>

class ReplayPlayback;
struct World;

constexpr int kFastForwardSteps = 8;

class PlaybackViewer {
 public:
  // Scene steps for this shown frame: 0 while paused, 1, or kFastForwardSteps
  // (fewer to end on the replay's last frame).
  int StepsThisFrame(World& world, const ReplayPlayback& playback);
  // After the frame's steps, before it is shown: keeps a copy to show while paused.
  void BeforeShow(World& world);
  // The frame shown while paused.
  void ShowPaused(World& world);
  // The marks over the frame about to be shown (after BeforeShow).
  void DrawMarks(World& world) const;

  bool paused() const { return paused_; }
  bool fast() const { return fast_; }

 private:
  bool paused_ = false;
  bool pauseWanted_ = false;   // pressed this frame; takes hold once it is drawn
  bool pauseHeld_ = false;
  bool fast_ = false;          // this frame fast-forwards
  int32_t picture_ = 0;
};
