// The key-configuration screen. Buttons are exchanged, never duplicated: holding
// a joypad button on a row gives the row that button, and the action of the same
// player that had it takes the row's old one.
#include "front/key_config.h"

#include <iterator>

#include "world/world.h"
#include "front/sound.h"
#include "input/config.h"
#include "input/pad.h"
#include "platform/platform.h"

namespace {

// Working-copy entries: 1P shot, skip, pause; 2P shot, skip, pause.
constexpr int kGroupSize = 3;
constexpr int kFirstAssignable = 4;   // 0 to 3 are the directions
constexpr int kLastIndex = 15;
constexpr int kLevelMax = kMaxVolumeLevel;

void StepButtonRow(World& world);
void StepMusicRow(World& world);
void StepEffectRow(World& world);
void StepSaveRow(World& world);
void StepReturnRow(World& world);

struct ConfigRow {
  int x, y;
  int edit;                     // working-copy entry of a button row, or -1
  int slot;                     // whose buttons a button row listens to
  void (*step)(World&);
};

constexpr ConfigRow kRows[] = {
    {35, 50, 0, 0, StepButtonRow},     // 0 first player's shot
    {35, 90, 1, 0, StepButtonRow},     // 1 first player's skip
    {35, 130, 3, 1, StepButtonRow},    // 2 second player's shot
    {35, 170, 4, 1, StepButtonRow},    // 3 second player's skip
    {35, 210, 2, 0, StepButtonRow},    // 4 first player's pause
    {35, 285, -1, 0, StepMusicRow},    // 5 music volume
    {35, 325, -1, 0, StepEffectRow},   // 6 sound-effect volume
    {60, 365, -1, 0, StepSaveRow},     // 7 save
    {60, 405, -1, 0, StepReturnRow},   // 8 return
};
static_assert(std::size(kRows) == kKeyConfigRows);

const ConfigRow& SelectedRow(const World& world) {
  int row = world.process.keyConfigRow;
  return kRows[row >= 0 && row < kKeyConfigRows ? row : 0];
}

void DrawDigit(Platform& platform, const int32_t* digits, int count, int digit, int x, int y) {
  if (digit >= 0 && digit < count) {
    platform.DrawImage(static_cast<float>(x), static_cast<float>(y), digits[digit], true);
  }
}

void DrawKeyConfig(World& world) {
  Platform& platform = *world.platform;
  const ProcessState& p = world.process;
  const AssetHandles& assets = p.assets;
  platform.SetDrawBright(255, 255, 255);
  platform.DrawImage(0, 0, assets.configBack, false);
  platform.DrawImage(0, static_cast<float>(SelectedRow(world).y), assets.configHighlight, true);
  platform.DrawImage(320, 40, assets.configFrame, true);
  for (int r = 0; r < kKeyConfigRows; ++r) {
    platform.DrawImage(static_cast<float>(kRows[r].x), static_cast<float>(kRows[r].y),
                       assets.configLabels[r], true);
  }
  for (const ConfigRow& row : kRows) {
    if (row.edit < 0) continue;
    int value = p.keyConfigEdit[row.edit];
    // A value from a bad file that has no two digits is not drawn.
    if (value < 0 || value > 99) continue;
    DrawDigit(platform, assets.smallDigits, 10, value / 10, row.x + 185, row.y - 5);
    DrawDigit(platform, assets.smallDigits, 10, value % 10, row.x + 210, row.y - 5);
  }
  const int32_t levels[2] = {p.bgmVolumeLevel, p.seVolumeLevel};
  for (int v = 0; v < 2; ++v) {
    int y = kRows[5 + v].y;
    for (int k = 0; k <= kLevelMax; ++k) {
      int x = 285 + 70 * k;
      if (k == levels[v]) {
        DrawDigit(platform, assets.largeDigits, 5, k, x - 10, y - 10);
      } else {
        DrawDigit(platform, assets.smallDigits, 10, k + 1, x, y);
      }
    }
  }
}

void MoveRowCursor(World& world) {
  int32_t& row = world.process.keyConfigRow;
  if (EitherSlotPressed(world, kActionUp)) {
    row = row > 0 ? row - 1 : kKeyConfigRows - 1;
  } else if (EitherSlotPressed(world, kActionDown)) {
    row = row < kKeyConfigRows - 1 ? row + 1 : 0;
  } else {
    return;
  }
  RequestSound(world, kSoundCursor);
}

// Buttons change only while a joypad is connected; the keyboard's keys count
// through the indices they are merged into.
void StepButtonRow(World& world) {
  if (world.platform->JoypadCount() <= 0) return;
  const ConfigRow& row = SelectedRow(world);
  int32_t* edit = world.process.keyConfigEdit;
  int group = row.edit / kGroupSize * kGroupSize;
  for (int i = kFirstAssignable; i <= kLastIndex; ++i) {
    if (CheckStatePad(world, row.slot, i) <= 0) continue;
    for (int other = group; other < group + kGroupSize; ++other) {
      if (other != row.edit && edit[other] == i) {
        edit[other] = edit[row.edit];
        break;
      }
    }
    edit[row.edit] = i;
  }
}

void StepLevel(World& world, int32_t& level) {
  if (EitherSlotPressed(world, kActionRight) && level < kLevelMax) {
    ++level;
  } else if (EitherSlotPressed(world, kActionLeft) && level > 0) {
    --level;
  }
}

// A new music level is heard at once on shot, otherwise from the next piece on.
void StepMusicRow(World& world) {
  StepLevel(world, world.process.bgmVolumeLevel);
  if (EitherSlotPressed(world, kActionShot)) ApplyMusicVolume(world);
}

void StepEffectRow(World& world) {
  StepLevel(world, world.process.seVolumeLevel);
  if (EitherSlotPressed(world, kActionShot)) {
    RequestSound(world, kSoundDecide);
    ApplySoundEffectVolumes(world);
  }
}

void StepSaveRow(World& world) {
  if (EitherSlotPressed(world, kActionShot) || EitherSlotPressed(world, kActionPause) ||
      EitherSlotPressed(world, kActionSkip)) {
    ApplyKeyConfig(world);
    WriteConfig(world);
    RequestSound(world, kSoundDecide);
  }
}

// Any button leaves; the new buttons last until the program ends unless saved.
void StepReturnRow(World& world) {
  bool pressed = false;
  for (int slot = 0; slot < kPadSlots && !pressed; ++slot) {
    for (int i = kFirstAssignable; i <= kLastIndex && !pressed; ++i) {
      pressed = CheckStatePad(world, slot, i) == 1;
    }
  }
  if (!pressed) return;
  ApplyKeyConfig(world);
  RequestSound(world, kSoundDecide);
  world.process.keyConfigRow = 0;
  world.process.sceneState = kSceneMainMenu;
}

}  // namespace

void ApplyKeyConfig(World& world) {
  ProcessState& p = world.process;
  const int32_t* edit = p.keyConfigEdit;
  p.buttonMap[kFirstPlayer][kActionShot] = edit[0];
  p.buttonMap[kFirstPlayer][kActionSkip] = edit[1];
  p.buttonMap[kFirstPlayer][kActionPause] = edit[2];
  p.buttonMap[kSecondPlayer][kActionShot] = edit[3];
  p.buttonMap[kSecondPlayer][kActionSkip] = edit[4];
  p.buttonMap[kSecondPlayer][kActionPause] = edit[5];
}

void StepKeyConfig(World& world) {
  DrawKeyConfig(world);
  MoveRowCursor(world);
  SelectedRow(world).step(world);
}
