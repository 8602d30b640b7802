#include "tools/soak/input_stream.h"

#include <cstring>
#include <iterator>

#include "platform/keycodes.h"
#include "world/world.h"

namespace {

// Keyboard keys of each player's buttons, in the order of the Button bits.
constexpr int kKeys[2][7] = {
    {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyZ, kKeyLeftShift, kKeyEscape},
    {kKeyJ, kKeyI, kKeyL, kKeyK, kKeyS, kKeyA, kKeyQ},
};

constexpr uint32_t kDirections[9] = {
    0,
    SoakInput::kLeft,
    SoakInput::kRight,
    SoakInput::kUp,
    SoakInput::kDown,
    SoakInput::kLeft | SoakInput::kUp,
    SoakInput::kLeft | SoakInput::kDown,
    SoakInput::kRight | SoakInput::kUp,
    SoakInput::kRight | SoakInput::kDown,
};

// Main menu items chosen, by weight: one player, two players, the extra stage,
// the endings, key configuration. Quit is never chosen.
constexpr int32_t kMenuChoices[] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 4, 4};

}  // namespace

SoakInput::SoakInput(uint64_t seed) : state_(seed) {}

// splitmix64: small, fast and good enough for choosing buttons.
uint64_t SoakInput::Draw() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int SoakInput::Below(int n) { return static_cast<int>(Draw() % static_cast<uint64_t>(n)); }

void SoakInput::Tap(int player, uint32_t b) {
  if ((previous_[player] & b) == 0) held_[player] |= b;
}

void SoakInput::Choose(int32_t cursor, int32_t target) {
  if (cursor == target) {
    Tap(0, kShot);
  } else {
    Tap(0, Chance(4) ? kUp : kDown);
  }
}

void SoakInput::StartIntent(int32_t scene) {
  scene_ = scene;
  timer_ = 0;
  patience_ = 30 + Below(600);
  target_ = Below(1000);
  padBits_ = 0;
  steer_[0] = steer_[1] = 0;
}

void SoakInput::Next(const World& world, uint8_t keys[256], int32_t pads[2]) {
  const ProcessState& p = world.process;
  if (p.sceneState != scene_ || timer_ >= patience_) StartIntent(p.sceneState);
  ++timer_;
  held_[0] = held_[1] = 0;
  switch (p.sceneState) {
    case kSceneMainMenu:
      Menu(world);
      break;
    case kSceneKeyConfig:
      KeyConfig(world);
      break;
    case kSceneSpecialScreen:
      Endings(world);
      break;
    case kSceneDialogue1:
    case kSceneDialogue2:
    case kSceneDialogue3:
      Dialogue();
      break;
    case kSceneStagePlay:
    case kSceneBossFight:
      Play(world);
      break;
    case kScenePauseStage:
    case kScenePauseBoss:
      Pause(world);
      break;
    case kSceneContinueStage:
    case kSceneContinueBoss:
      Continue(world);
      break;
    default:
      FadeScreen();
      break;
  }
  std::memset(keys, 0, 256);
  for (int player = 0; player < 2; ++player) {
    for (int bit = 0; bit < 7; ++bit) {
      if (held_[player] & (1u << bit)) keys[kKeys[player][bit]] = 1;
    }
    previous_[player] = held_[player];
  }
  pads[0] = padBits_;
  pads[1] = 0;
}

void SoakInput::FadeScreen() {
  // Title, closing and game over: a press now and then, or wait them out.
  if (Chance(90)) Tap(0, kShot);
}

void SoakInput::Menu(const World& world) {
  int32_t wanted = kMenuChoices[target_ % static_cast<int>(std::size(kMenuChoices))];
  if (world.process.menu.phase != kMenuChoosing || Chance(3)) return;
  Choose(world.process.menuCursor, wanted);
}

void SoakInput::KeyConfig(const World& world) {
  const ProcessState& p = world.process;
  // Most of the time: wander the rows, hold joypad buttons, change the levels;
  // at the end of its patience: save now and then, then return.
  if (timer_ + 60 < patience_) {
    if (Chance(8)) Tap(0, Chance(2) ? kUp : kDown);
    if (Chance(10)) Tap(0, Chance(2) ? kLeft : kRight);
    if (Chance(30)) padBits_ = 1 << (4 + Below(12));
    if (Chance(5)) padBits_ = 0;
    if (Chance(25) && p.keyConfigRow != 7 && p.keyConfigRow != 8) Tap(0, kShot);
    return;
  }
  padBits_ = 0;
  bool save = target_ % 3 == 0 && timer_ + 30 < patience_;
  Choose(p.keyConfigRow, save ? 7 : 8);
}

void SoakInput::Endings(const World& world) {
  const EndingsScreen& screen = world.process.endings;
  if (screen.viewing) {
    if (Chance(40)) Tap(0, kShot);
    return;
  }
  if (Chance(3)) return;
  // Look at one of the endings for a while, then return.
  Choose(screen.cursor, timer_ < patience_ / 2 ? target_ % 3 : 3);
}

void SoakInput::Dialogue() {
  if (target_ % 4 == 0) {
    held_[0] |= kSkip;  // race through the scene
  } else if (Chance(12)) {
    Tap(0, kShot);
  }
}

void SoakInput::Play(const World& world) {
  for (int player = 0; player < world.process.playerCount && player < 2; ++player) {
    if (steer_[player] == 0 || Chance(20)) steer_[player] = 0x100 | kDirections[Below(9)];
    held_[player] |= steer_[player] & 0xff;
    // Shot held most of the time: long holds charge, a release fires the charge.
    if (!Chance(8)) held_[player] |= kShot;
    if (Chance(300)) Tap(player, kSkip);
  }
  if (Chance(2500)) Tap(0, kPause);
}

void SoakInput::Pause(const World& world) {
  const ProcessState& p = world.process;
  int32_t cursor = p.pauseCursors[p.sceneState == kScenePauseBoss ? 1 : 0];
  if (timer_ < 20 || Chance(4)) return;
  // Mostly back to the game; one pause in eight abandons the run.
  if (target_ % 8 == 0) {
    Choose(cursor, 1);
  } else if (target_ % 2 == 0) {
    Tap(0, kPause);
  } else {
    Choose(cursor, 0);
  }
}

void SoakInput::Continue(const World& world) {
  if (timer_ < 10 || Chance(3)) return;
  // Yes two times in three.
  int32_t answer = target_ % 3 == 0 ? 1 : 0;
  if (world.process.continueScreen.cursor == answer) {
    Tap(0, kShot);
  } else {
    Tap(0, kDown);
  }
}
