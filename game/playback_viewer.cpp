#include "game/playback_viewer.h"

#include <cstdio>

#include "front/menu_text.h"
#include "input/key_bindings.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "replay/playback.h"
#include "world/world.h"

namespace {

bool PadBit(int32_t mask, int32_t index) {
  return index >= 0 && index < 16 && ((mask >> index) & 1) != 0;
}

}  // namespace

int PlaybackViewer::StepsThisFrame(World& world, const ReplayPlayback& playback) {
  Platform& platform = *world.platform;
  uint8_t keys[256];
  platform.ReadKeyboard(keys);
  // The keys the player chose for skip and shot count as the game's own here too.
  TranslateKeys(world.presentation.keys, keys);
  const int32_t pad = platform.ReadJoypad(1);
  const bool fast = keys[kKeyLeftShift] != 0 || keys[kKeyTab] != 0 ||
                    PadBit(pad, playback.ViewerButton(kActionSkip));
  const bool pause = keys[kKeyEscape] != 0 || PadBit(pad, playback.ViewerButton(kActionPause));
  const bool pressed = pause && !pauseHeld_;
  pauseHeld_ = pause;
  fast_ = false;
  if (paused_) {
    if (pressed) paused_ = false;
    return paused_ ? 0 : 1;
  }
  pauseWanted_ = pressed;
  if (!fast) return 1;
  fast_ = true;
  // The replay's last frame is the one shown, whatever its place in a batch.
  const int64_t left = playback.replay().frames - playback.frame();
  return playback.started() && left < kFastForwardSteps ? static_cast<int>(left)
                                                         : kFastForwardSteps;
}

void PlaybackViewer::BeforeShow(World& world) {
  if (!pauseWanted_) return;
  pauseWanted_ = false;
  paused_ = true;
  picture_ = world.platform->CaptureScreen(picture_);
}

void PlaybackViewer::ShowPaused(World& world) {
  Platform& platform = *world.platform;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  platform.DrawImage(0, 0, picture_, false);
  // Dimmed, so that a paused replay is not taken for a stuck one.
  platform.SetDrawBlendMode(kBlendAlpha, 80);
  platform.DrawBox(0, 0, 640, 480, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);
}

void PlaybackViewer::DrawMarks(World& world) const {
  Platform& platform = *world.platform;
  const AssetHandles& a = world.process.assets;
  char line[64];
  if (paused_) {
    std::snprintf(line, sizeof line, "%s  %s", Say(world, MenuText::kReplayMark),
                  Say(world, MenuText::kReplayPausedMark));
  } else if (fast_) {
    std::snprintf(line, sizeof line, "%s  ×%d", Say(world, MenuText::kReplayMark), kFastForwardSteps);
  } else {
    std::snprintf(line, sizeof line, "%s", Say(world, MenuText::kReplayMark));
  }
  // Top left, on a dark band that keeps it readable over any stage.
  const int w = platform.TextWidth(line, TextEncoding::kUtf8, a.mediumFont);
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendAlpha, 150);
  platform.DrawBox(4, 4, 16 + w, 30, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);
  platform.DrawString(10.0f, 8.0f, line, TextEncoding::kUtf8, paused_ ? a.red : a.white,
                      a.mediumFont);
}
