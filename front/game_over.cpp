// The game-over screen (kSceneGameOver): its picture fades in, holds and fades
// out, then the game returns to the title through the restart.
#include "world/world.h"
#include "world/worded_image.h"
#include "front/pause.h"
#include "front/title.h"
#include "input/menu_keys.h"
#include "input/pad.h"
#include "platform/platform.h"

void StepGameOver(World& world) {
  ProcessState& p = world.process;
  // Enter and Escape leave too: the picture asks nothing.
  const bool shot = CheckAction(world, kFirstPlayer, kActionShot) == 1;
  if (StepFadeHold(p.gameOver, shot || EnterPressed(world) || EscapePressed(world))) {
    p.sceneState = kSceneRestart;
  }
  int b = p.gameOver.brightness;
  world.platform->SetDrawBright(b, b, b);
  world.platform->DrawImage(
      0, 0, WordedImage(world, p.assets.gameOverImage, p.assets.englishGameOverImage), true);
}
