// The continue question: yes resumes the run (the character has already been
// restored), no abandons it for the title. Only the first player answers.
#include "front/continue_screen.h"

#include <cstdio>
#include <cstdlib>

#include "world/world.h"
#include "front/menu_text.h"
#include "world/sound_requests.h"
#include "input/menu_keys.h"
#include "input/pad.h"
#include "platform/platform.h"

namespace {

void LeaveForTitle(World& world) {
  RequestAllSoundsStop(world);
  world.process.sceneState = kSceneRestart;
  world.process.continueScreen.counter = 0;
  world.process.continueScreen.leaving = 0;
}

void DrawCentred(World& world, const char* text, int y, int32_t measureFont, int32_t drawFont) {
  Platform& platform = *world.platform;
  int w = platform.TextWidth(text, TextEncoding::kUtf8, measureFont);
  platform.DrawString(static_cast<float>(320 - w / 2), static_cast<float>(y), text,
                      TextEncoding::kUtf8, world.process.assets.white, drawFont);
}

}  // namespace

void StepContinue(World& world, SceneStateNumber returnState) {
  ContinueScreen& screen = world.process.continueScreen;
  const int32_t started = screen.counter;
  if (screen.counter == 0) screen.cursor = 0;

  // An early "no" is kept: the screen leaves as soon as it may, and the cursor
  // stays on the answer given.
  if (screen.leaving) {
    if (started >= kContinueNoDelay) {
      LeaveForTitle(world);
    } else {
      ++screen.counter;
    }
    return;
  }

  if (CheckAction(world, kFirstPlayer, kActionDown) == 1) {
    screen.cursor += 1;
  } else if (CheckAction(world, kFirstPlayer, kActionUp) == 1) {
    screen.cursor -= 1;
  }
  screen.cursor = std::abs(screen.cursor) % 2;

  // Enter answers too. Escape does not: it is the pause key, likely pressed as
  // the character falls, and "no" would end the run.
  const bool shot = CheckAction(world, kFirstPlayer, kActionShot) == 1;
  if (shot || EnterPressed(world)) {
    if (screen.cursor == 0) {
      world.process.sceneState = returnState;
      ++screen.counter;
    } else if (started >= kContinueNoDelay) {
      LeaveForTitle(world);
    } else {
      screen.leaving = 1;
      ++screen.counter;
    }
  } else {
    ++screen.counter;
  }
}

void DrawContinue(World& world) {
  Platform& platform = *world.platform;
  const ProcessState& p = world.process;
  const AssetHandles& assets = p.assets;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 0);

  DrawCentred(world, Say(world, MenuText::kContinueQuestion), 100, assets.mediumFont,
              assets.mediumFont);
  // The answers are centred by their width in the small font, drawn in the medium one.
  DrawCentred(world, Say(world, MenuText::kYes), 140, assets.smallFont, assets.mediumFont);
  DrawCentred(world, Say(world, MenuText::kNo), 172, assets.smallFont, assets.mediumFont);

  int c = p.continueScreen.cursor;
  platform.SetDrawBlendMode(kBlendAlpha, 80);
  platform.DrawBox(75, 140 + 32 * c, 91, 156 + 32 * c, assets.green, true);
  platform.SetDrawBlendMode(kBlendNone, 0);

  // Always the first character's continues, whichever character ran out.
  char line[96];
  std::snprintf(line, sizeof line, Say(world, MenuText::kContinuesLeft),
                world.run.players[kFirstPlayer].continues + 1);
  DrawCentred(world, line, 200, assets.smallFont, assets.smallFont);
}
