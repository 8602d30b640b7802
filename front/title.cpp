// The title splash (kSceneTitle) and the main menu (kSceneMainMenu): six image
// items on the right half, a cursor at the left edge, a fade in, a choice and a fade out.
#include "front/title.h"

#include <iterator>

#include "world/random.h"
#include "world/world.h"
#include "world/worded_image.h"
#include "world/sound_requests.h"
#include "input/menu_keys.h"
#include "input/pad.h"
#include "platform/platform.h"

namespace {

constexpr int kMenuItemCount = 6;
constexpr int kExtraItem = 2;
constexpr int kMenuCentreX = 460;

void ChooseOnePlayer(World& world) {
  world.process.playerCount = 1;
  world.process.sceneState = kSceneStartRun;
}

void ChooseTwoPlayers(World& world) {
  world.process.playerCount = 2;
  world.process.sceneState = kSceneStartRun;
}

void ChooseExtraStage(World& world) {
  world.process.playerCount = 2;
  world.process.stageIndex = 6;
  world.process.sceneState = kSceneStartRun;
}

void ChooseEndings(World& world) { world.process.sceneState = kSceneSpecialScreen; }
void ChooseKeyConfig(World& world) { world.process.sceneState = kSceneKeyConfig; }
void ChooseQuit(World& world) { world.process.sceneState = kSceneQuit; }

struct MenuItem {
  int image;          // index into menuImages
  int y;
  void (*choose)(World&);
};

// Top to bottom; menuImages 0 is the background and 1 the cursor.
constexpr MenuItem kMenuItems[] = {
    {2, 260, ChooseOnePlayer},    // 0 one player (t03)
    {3, 290, ChooseTwoPlayers},   // 1 two players (t04)
    {6, 320, ChooseExtraStage},   // 2 extra stage (t07), only when unlocked
    {5, 350, ChooseEndings},      // 3 endings (t06)
    {4, 380, ChooseKeyConfig},    // 4 key configuration (t05)
    {7, 410, ChooseQuit},         // 5 quit (t08)
};
static_assert(std::size(kMenuItems) == kMenuItemCount);

bool ItemShown(const World& world, int item) {
  return item != kExtraItem || world.process.extraUnlocked == 1;
}

void DrawMenu(World& world) {
  Platform& platform = *world.platform;
  const ProcessState& p = world.process;
  int b = p.menu.brightness;
  platform.SetDrawBright(b, b, b);
  platform.DrawImage(0, 0, p.assets.menuImages[0], true);
  if (p.menuCursor >= 0 && p.menuCursor < kMenuItemCount) {
    platform.DrawImage(0, static_cast<float>(kMenuItems[p.menuCursor].y), p.assets.menuImages[1],
                       true);
  }
  for (int item = 0; item < kMenuItemCount; ++item) {
    if (!ItemShown(world, item)) continue;
    const int image = kMenuItems[item].image;
    int32_t handle = WordedImage(world, p.assets.menuImages[image], p.assets.englishMenuImages[image]);
    int w = 0, h = 0;
    platform.ImageSize(handle, &w, &h);
    platform.DrawImage(static_cast<float>(kMenuCentreX - w / 2),
                       static_cast<float>(kMenuItems[item].y), handle, true);
  }
}

// Up wins over down; both slots count. The hidden extra item is stepped over.
void MoveMenuCursor(World& world) {
  int32_t& cursor = world.process.menuCursor;
  int step = 0;
  if (EitherSlotPressed(world, kActionUp)) {
    step = -1;
  } else if (EitherSlotPressed(world, kActionDown)) {
    step = 1;
  } else {
    return;
  }
  if (step < 0) {
    cursor = cursor > 0 ? cursor - 1 : kMenuItemCount - 1;
  } else {
    cursor = cursor < kMenuItemCount - 1 ? cursor + 1 : 0;
  }
  if (!ItemShown(world, cursor)) cursor += step;
  RequestSound(world, kSoundCursor);
}

void ActOnMenuChoice(World& world) {
  ProcessState& p = world.process;
  if (p.menuCursor >= 0 && p.menuCursor < kMenuItemCount) {
    kMenuItems[p.menuCursor].choose(world);
  } else {
    world.platform->DebugPrint("不明なメニューが選択されました\n");
  }
  p.menuCursor = 0;
  p.menu.brightness = 0;
  p.menu.phase = kMenuFadingIn;
  p.menu.counter = 1;
}

void StepMenuPhase(World& world) {
  MenuScreen& menu = world.process.menu;
  switch (menu.phase) {
    case kMenuFadingIn:
      if (menu.counter <= 63) {
        menu.brightness += 4;
        ++menu.counter;
      }
      if (menu.counter >= 64) {
        menu.phase = kMenuChoosing;
        menu.counter = 1;
        menu.brightness = 255;
      }
      break;
    case kMenuChoosing:
      // Enter chooses too. Escape does nothing here: the menu is the first
      // screen, with nothing to go back to, and Escape is how the second page
      // comes back, in a pass whose step of the menu sees that same press.
      if (ConfirmPressed(world)) {
        RequestSound(world, kSoundDecide);
        menu.counter = 1;
        menu.phase = kMenuFadingOut;
      } else {
        ++menu.counter;
      }
      break;
    case kMenuFadingOut:
      if (menu.counter > 0 && menu.counter < 64) {
        menu.brightness -= 4;
        ++menu.counter;
      }
      if (menu.counter >= 64) ActOnMenuChoice(world);
      break;
    default:
      break;
  }
}

}  // namespace

bool StepFadeHold(FadeScreen& screen, bool pressed) {
  int32_t c = screen.counter;
  if (c >= 0 && c < 128) {
    screen.brightness += 2;
  } else if (c >= 128 && c < 300) {
    screen.brightness = 255;
  } else if (c >= 300 && c < 427) {
    screen.brightness -= 2;
  }
  if (c >= 600 || pressed) {
    screen.counter = 0;
    screen.brightness = 0;
    return true;
  }
  ++screen.counter;
  return false;
}

void StepSplash(World& world) {
  ProcessState& p = world.process;
  const bool pressed = ConfirmPressed(world);
  if (StepFadeHold(p.splash, pressed || EscapePressed(world))) {
    p.sceneState = kSceneMainMenu;
  }
  int b = p.splash.brightness;
  world.platform->SetDrawBright(b, b, b);
  world.platform->DrawImage(0, 0, WordedImage(world, p.assets.splashImage, p.assets.englishSplashImage),
                            true);
}

void StepMenu(World& world) {
  // The menu advances the random sequence once a frame, so a run's numbers
  // depend on how long the menu was shown.
  GetRand(world, 10);
  DrawMenu(world);
  if (world.process.menu.phase == kMenuChoosing) MoveMenuCursor(world);
  StepMenuPhase(world);
}
