// The key-configuration screen. Buttons are exchanged, never duplicated: holding
// a joypad button on a row gives the row that button, and the action of the same
// player that had it takes the row's old one. Keys are exchanged alike: a key
// pressed on a shot or skip row becomes that row's key, joypad or not.
#include "front/key_config.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "world/world.h"
#include "world/worded_image.h"
#include "front/keys_file.h"
#include "front/menu_text.h"
#include "front/sound.h"
#include "input/config.h"
#include "input/key_bindings.h"
#include "input/menu_keys.h"
#include "input/pad.h"
#include "platform/keycodes.h"
#include "platform/platform.h"

namespace {

// Working-copy entries: 1P shot, skip, pause; 2P shot, skip, pause.
constexpr int kGroupSize = 3;
constexpr int kFirstAssignable = 4;   // 0 to 3 are the directions
constexpr int kLastIndex = 15;
constexpr int kLevelMax = kMaxVolumeLevel;
constexpr int kSaveRow = 7;
// Where a button row names its key and, below it, its joypad button: in the
// room between the labels and the picture of the pad (from x 320).
constexpr int kNameDx = 185;
constexpr int kNameLeftmostX = 190;
constexpr int kNameRightEdgeX = 316;
constexpr int kKeyNameDy = 0;
constexpr int kPadNameDy = 16;
constexpr int kHelpY = 448;

void StepButtonRow(World& world);
void StepMusicRow(World& world);
void StepEffectRow(World& world);
void StepSaveRow(World& world);
void StepReturnRow(World& world);

struct ConfigRow {
  int x, y;
  int edit;                     // working-copy entry of a button row, or -1
  int slot;                     // whose buttons a button row listens to
  int bound;                    // the row's keyboard key (BoundKey), or -1 for a fixed key
  void (*step)(World&);
};

constexpr ConfigRow kRows[] = {
    {35, 50, 0, 0, kBoundFirstShot, StepButtonRow},     // 0 first player's shot
    {35, 90, 1, 0, kBoundFirstSkip, StepButtonRow},     // 1 first player's skip
    {35, 130, 3, 1, kBoundSecondShot, StepButtonRow},   // 2 second player's shot
    {35, 170, 4, 1, kBoundSecondSkip, StepButtonRow},   // 3 second player's skip
    {35, 210, 2, 0, -1, StepButtonRow},                 // 4 first player's pause (Escape)
    {35, 285, -1, 0, -1, StepMusicRow},                 // 5 music volume
    {35, 325, -1, 0, -1, StepEffectRow},                // 6 sound-effect volume
    {60, 365, -1, 0, -1, StepSaveRow},                  // 7 save
    {60, 405, -1, 0, -1, StepReturnRow},                // 8 return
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

// A long name moves left rather than under the pad's picture.
void DrawName(Platform& platform, const char* text, int x, int y, const AssetHandles& assets) {
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, assets.smallFont);
  if (x + w > kNameRightEdgeX) x = std::max(kNameLeftmostX, kNameRightEdgeX - w);
  platform.DrawString(static_cast<float>(x), static_cast<float>(y), text, TextEncoding::kUtf8,
                      assets.white, assets.smallFont);
}

// A joypad button by the name the pad prints on it, else by its number (button
// 1 is counter index 4). An index a bad file gave, outside the buttons, shows as "-".
void PadButtonText(World& world, Language language, int pad, int32_t index, char* out,
                   size_t size) {
  if (index < kFirstAssignable || index > kLastIndex) {
    std::snprintf(out, size, "-");
    return;
  }
  const char* name = world.platform->PadButtonName(pad, index);
  if (name != nullptr) {
    std::snprintf(out, size, "%s", name);
  } else {
    std::snprintf(out, size, SayIn(language, MenuText::kKeyButtonNumber),
                  static_cast<int>(index - kFirstAssignable + 1));
  }
}

void DrawKeyConfig(World& world) {
  Platform& platform = *world.platform;
  const ProcessState& p = world.process;
  const AssetHandles& assets = p.assets;
  platform.SetDrawBright(255, 255, 255);
  platform.DrawImage(0, 0, WordedImage(world, assets.configBack, assets.englishConfigBack), false);
  platform.DrawImage(0, static_cast<float>(SelectedRow(world).y), assets.configHighlight, true);
  platform.DrawImage(320, 40, WordedImage(world, assets.configFrame, assets.englishConfigFrame),
                     true);
  for (int r = 0; r < kKeyConfigRows; ++r) {
    platform.DrawImage(static_cast<float>(kRows[r].x), static_cast<float>(kRows[r].y),
                       WordedImage(world, assets.configLabels[r], assets.englishConfigLabels[r]),
                       true);
  }
  const Language language = world.presentation.language;
  for (const ConfigRow& row : kRows) {
    if (row.edit < 0) continue;
    const int key = row.bound >= 0 ? world.presentation.keysEdit.keys[row.bound] : kKeyEscape;
    DrawName(platform, KeyName(key), row.x + kNameDx, row.y + kKeyNameDy, assets);
    char button[32];
    PadButtonText(world, language, row.slot + 1, p.keyConfigEdit[row.edit], button,
                  sizeof button);
    DrawName(platform, button, row.x + kNameDx, row.y + kPadNameDy, assets);
  }
  const char* help = SayIn(language, MenuText::kKeyConfigHelp);
  const int helpWidth = platform.TextWidth(help, TextEncoding::kUtf8, assets.smallFont);
  platform.DrawString(static_cast<float>(320 - helpWidth / 2), kHelpY, help, TextEncoding::kUtf8,
                      assets.white, assets.smallFont);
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

// The first key pressed this frame that a player may choose becomes the row's
// key. The game sees keys as the keys in use turn them, so the key pressed is
// found through them; the screen's copy takes it.
bool StepRowKey(World& world, int bound) {
  const int32_t* held = world.process.keyHoldCount;
  for (int seen = 0; seen < kKeyCount; ++seen) {
    if (held[seen] != 1) continue;
    const int key = PressedKeyOf(world.presentation.keys, seen);
    if (BindKey(world.presentation.keysEdit, bound, key)) return true;
  }
  return false;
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
  if (ConfirmPressed(world)) ApplyMusicVolume(world);
}

void StepEffectRow(World& world) {
  StepLevel(world, world.process.seVolumeLevel);
  if (ConfirmPressed(world)) {
    RequestSound(world, kSoundDecide);
    ApplySoundEffectVolumes(world);
  }
}

void StepSaveRow(World& world) {
  // Each query runs, as each reports a bad map entry.
  const bool shot = ConfirmPressed(world);
  const bool pause = EitherSlotPressed(world, kActionPause);
  const bool skip = EitherSlotPressed(world, kActionSkip);
  if (shot || pause || skip) {
    ApplyKeyConfig(world);
    WriteConfig(world);
    if (!WriteKeysFile(kKeysFilePath, world.presentation.keys)) {
      std::fprintf(stderr, "velmora: cannot write %s\n", kKeysFilePath);
    }
    RequestSound(world, kSoundDecide);
  }
}

// The new buttons and keys last until the program ends unless saved.
void Leave(World& world) {
  ApplyKeyConfig(world);
  RequestSound(world, kSoundDecide);
  world.process.keyConfigRow = 0;
  world.process.sceneState = kSceneMainMenu;
}

// Any button leaves, and Enter.
void StepReturnRow(World& world) {
  bool pressed = false;
  for (int slot = 0; slot < kPadSlots && !pressed; ++slot) {
    for (int i = kFirstAssignable; i <= kLastIndex && !pressed; ++i) {
      pressed = CheckStatePad(world, slot, i) == 1;
    }
  }
  if (pressed || EnterPressed(world)) Leave(world);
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
  world.presentation.keys = world.presentation.keysEdit;
}

void StepKeyConfig(World& world) {
  DrawKeyConfig(world);
  // Escape goes back from any row, before a row could take it as a button (it
  // is player 1's pause); on the save row that pause saves first.
  if (EscapePressed(world)) {
    if (world.process.keyConfigRow == kSaveRow) StepSaveRow(world);
    Leave(world);
    return;
  }
  // A key taken by a shot or skip row does not also move the cursor (Space and
  // W count as down), with a joypad or without.
  const int bound = SelectedRow(world).bound;
  if (bound < 0 || !StepRowKey(world, bound)) MoveRowCursor(world);
  SelectedRow(world).step(world);
}
