// The pause menu over a stage or a boss fight: the frame the game was paused on,
// dimmed, with a heading and two items. Nothing of the run moves meanwhile.
#include "front/pause.h"

#include <algorithm>
#include <iterator>

#include "world/world.h"
#include "front/menu_text.h"
#include "input/menu_keys.h"
#include "input/pad.h"
#include "platform/platform.h"

namespace {

constexpr MenuText kPauseItems[] = {MenuText::kPauseToGame, MenuText::kPauseToTitle};
constexpr int kPauseItemCount = static_cast<int>(std::size(kPauseItems));

void DrawPauseMenu(World& world, int32_t& cursor) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  // The game as it was when paused, so players see where they stopped.
  platform.DrawImage(0, 0, world.process.pauseCapture, false);

  platform.SetDrawBlendMode(kBlendAlpha, 80);
  platform.DrawBox(0, 0, 640, 480, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);

  const char* heading = Say(world, MenuText::kPauseHeading);
  int headingWidth = platform.TextWidth(heading, TextEncoding::kUtf8, assets.heavyFont);
  platform.DrawString(static_cast<float>(320 - headingWidth / 2), 160, heading,
                      TextEncoding::kUtf8, assets.white, assets.heavyFont);

  int widest = 0;
  for (MenuText item : kPauseItems) {
    widest = std::max(widest, platform.TextWidth(Say(world, item), TextEncoding::kUtf8,
                                                 assets.heavyFont));
  }
  int x0 = 320 - widest / 2;

  // Up and down pressed together cancel out.
  if (EitherSlotPressed(world, kActionUp)) cursor = cursor > 0 ? cursor - 1 : kPauseItemCount - 1;
  if (EitherSlotPressed(world, kActionDown)) cursor = cursor < kPauseItemCount - 1 ? cursor + 1 : 0;

  platform.SetDrawBlendMode(kBlendAlpha, 100);
  platform.DrawBox(x0 - 10, 210 + 30 * cursor, x0 + widest + 10, 240 + 30 * cursor, assets.red,
                   true);
  platform.SetDrawBlendMode(kBlendNone, 0);

  for (int i = 0; i < kPauseItemCount; ++i) {
    const char* item = Say(world, kPauseItems[i]);
    int w = platform.TextWidth(item, TextEncoding::kUtf8, assets.mediumFont);
    platform.DrawString(static_cast<float>(320 - w / 2), static_cast<float>(210 + 30 * i), item,
                        TextEncoding::kUtf8, assets.white, assets.mediumFont);
  }
}

}  // namespace

void CheckPause(World& world, SceneStateNumber pauseState) {
  if (CheckAction(world, kFirstPlayer, kActionPause) != 1) return;
  world.process.sceneState = pauseState;
  // One image serves every pause; the backend reuses the handle it gave before.
  world.process.pauseCapture = world.platform->CaptureScreen(world.process.pauseCapture);
}

void StepPause(World& world, SceneStateNumber resumeState) {
  ProcessState& p = world.process;
  int32_t& cursor = p.pauseCursors[resumeState == kSceneBossFight ? 1 : 0];
  DrawPauseMenu(world, cursor);
  if (ConfirmPressed(world)) {
    if (cursor == 0) {
      p.sceneState = resumeState;
    } else if (cursor == 1) {
      p.sceneState = kSceneRestart;   // the run is abandoned; the restart resets it
    } else {
      world.platform->DebugPrint("不明なメニューが選択されました\n");
    }
    cursor = 0;
  }
  // The first player's pause (or Escape, the way back of every menu) resumes,
  // even over a choice made in the same frame.
  const bool pause = CheckAction(world, kFirstPlayer, kActionPause) == 1;
  if (pause || EscapePressed(world)) p.sceneState = resumeState;
}
