// The endings screen lists the three endings as reached or not yet reached and
// opens a reached one full screen; the closing image ends every run.
#include "front/endings.h"

#include "world/world.h"
#include "world/worded_image.h"
#include "front/title.h"
#include "input/menu_keys.h"
#include "input/pad.h"
#include "platform/platform.h"

namespace {

constexpr int kEndingCount = 3;
constexpr int kReturnRow = 3;
constexpr int kRowX = 55;
constexpr int kRowY[kEndingCount + 1] = {130, 165, 200, 235};   // extra, S, A, return

// The full-screen view of an ending; S and A have none in this edition.
int32_t EndingView(const World& world, int ending) {
  const AssetHandles& assets = world.process.assets;
  return ending == 0 ? WordedImage(world, assets.endingsClosingImage, assets.englishClosingImage)
                     : 0;
}

void DrawEndingsScreen(World& world) {
  Platform& platform = *world.platform;
  const ProcessState& p = world.process;
  const AssetHandles& assets = p.assets;
  const EndingsScreen& screen = p.endings;
  int b = screen.brightness;
  platform.SetDrawBright(b, b, b);
  platform.DrawImage(0, 0, WordedImage(world, assets.endingsBack, assets.englishEndingsBack), true);
  if (screen.cursor >= 0 && screen.cursor <= kReturnRow) {
    platform.SetDrawBlendMode(kBlendAdd, 255);
    platform.DrawImage(0, static_cast<float>(kRowY[screen.cursor]), assets.endingsHighlight, true);
    platform.SetDrawBlendMode(kBlendNone, 0);
  }
  for (int k = 0; k < kEndingCount; ++k) {
    int32_t image = p.endingFlags[k] == 1
                        ? WordedImage(world, assets.endingReached[k], assets.englishEndingReached[k])
                        : WordedImage(world, assets.endingSecret[k], assets.englishEndingSecret[k]);
    platform.DrawImage(kRowX, static_cast<float>(kRowY[k]), image, true);
  }
  platform.DrawImage(kRowX, static_cast<float>(kRowY[kReturnRow]),
                     WordedImage(world, assets.endingsReturn, assets.englishEndingsReturn), true);
  if (screen.viewing == 1) {
    platform.DrawImage(0, 0, EndingView(world, screen.selected), true);
  }
}

// Brightness climbs by 4 a frame for 60 frames, then holds at full.
void GrowBrightness(EndingsScreen& screen) {
  if (screen.counter < 60) {
    screen.brightness = static_cast<int32_t>(screen.brightness + 4.25);
  } else {
    screen.brightness = 255;
  }
  ++screen.counter;
}

}  // namespace

void StepEndingsScreen(World& world) {
  ProcessState& p = world.process;
  EndingsScreen& screen = p.endings;
  DrawEndingsScreen(world);

  if (screen.viewing == 0) {
    if (EitherSlotPressed(world, kActionUp)) {
      screen.cursor = screen.cursor > 0 ? screen.cursor - 1 : kReturnRow;
    }
    if (EitherSlotPressed(world, kActionDown)) {
      screen.cursor = screen.cursor < kReturnRow ? screen.cursor + 1 : 0;
    }
  }

  screen.selected = screen.cursor;
  const bool shot = ConfirmPressed(world);
  // Escape closes a view, or leaves the list as its return row does.
  const bool back = EscapePressed(world);
  if ((screen.cursor == kReturnRow && shot) || (back && screen.viewing == 0)) {
    screen.counter = 0;
    p.sceneState = kSceneMainMenu;
    screen.cursor = 0;
  }

  // The row chosen this frame decides, not the cursor just reset by leaving:
  // leaving must not open a view for the next visit.
  bool onReachedEnding = screen.selected >= 0 && screen.selected < kEndingCount &&
                         p.endingFlags[screen.selected] == 1;
  if (screen.viewing == 1 && (shot || back)) {
    screen.viewing = 0;
    screen.counter = 0;
  } else if (screen.viewing == 0 && shot && !back && onReachedEnding) {
    screen.viewing = 1;
    screen.counter = 0;
    screen.brightness = 0;
  }
  GrowBrightness(screen);
}

void StepClosing(World& world) {
  ProcessState& p = world.process;
  const bool shot = CheckAction(world, kFirstPlayer, kActionShot) == 1;
  if (StepFadeHold(p.closing, shot || EnterPressed(world) || EscapePressed(world))) {
    p.sceneState = kSceneRestart;
  }
  int b = p.closing.brightness;
  world.platform->SetDrawBright(b, b, b);
  world.platform->DrawImage(
      0, 0, WordedImage(world, p.assets.endingsClosingImage, p.assets.englishClosingImage), true);
}
