/*
 * Turns the options screen's keys into changes to the world's presentation, the platform's window
 * and the process's volume levels, and draws the rows from that same state. UpdateOptionsScreen
 * reads one key through ReadRowKey, which also moves the cursor. A left, right or choose on a
 * setting row goes to Change. Change's returned step tells the caller what to save: kSaveOptions
 * for choices options.cfg keeps, kSaveLevels for the volume levels, and kStay for the window rows
 * and for steps that hit a limit. The drawing choice lives in the OptionsScreen rather than the
 * presentation, since it takes effect only at the next start.
 */
#include "front/options_screen.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "front/option_rows.h"
#include "front/second_page.h"
#include "front/sound.h"
#include "platform/platform.h"
#include "world/sound_requests.h"
#include "world/world.h"

namespace {

constexpr int kLanguages = static_cast<int>(Language::kLanguageCount);
// The three DrawingChoice values, kAuto, kCpu and kGpu; the wrap in Change cycles through them by
// this count.
constexpr int kDrawingChoices = 3;
constexpr int kSpeedCount = static_cast<int>(std::size(kGameSpeeds));

// A percent not in the table reads as index 0, the fastest. So from 60, a right step lands on 100
// and a left step lands on 75.
int SpeedIndex(int32_t percent) {
  for (int k = 0; k < kSpeedCount; ++k) {
    if (kGameSpeeds[k] == percent) return k;
  }
  return 0;
}

// The row's change by step (-1 left, +1 right), and the file that keeps it.
OptionsStep Change(World& world, OptionsScreen& screen, int step) {
  Presentation& shown = world.presentation;
  ProcessState& p = world.process;
  Platform& platform = *world.platform;
  switch (screen.cursor) {
    case kOptionRowLanguage:
      // Adding kLanguages before the modulo keeps the sum non-negative, so a left step from the
      // first language wraps round to the last.
      shown.language = static_cast<Language>(
          (static_cast<int>(shown.language) + step + kLanguages) % kLanguages);
      return OptionsStep::kSaveOptions;
    case kOptionRowScreen:
      // Full screen is one of two states, so either direction flips it.
      platform.SetFullscreen(!platform.Fullscreen());
      return OptionsStep::kStay;
    case kOptionRowScale: {
      const int now = platform.WindowScale();
      // Held to 1..kLargestOfferedScale. At either end, SetWindowScale is not called at all.
      const int next = std::clamp(now + step, 1, kLargestOfferedScale);
      if (next == now) return OptionsStep::kStay;
      platform.SetWindowScale(next);
      return OptionsStep::kStay;
    }
    case kOptionRowMusic: {
      // Levels run 0..kMaxVolumeLevel, and the screen shows each one plus 1. The new level is
      // stored before ApplyMusicVolume so that the call sees it.
      const int32_t level = std::clamp(p.bgmVolumeLevel + step, 0, kMaxVolumeLevel);
      if (level == p.bgmVolumeLevel) return OptionsStep::kStay;
      p.bgmVolumeLevel = level;
      ApplyMusicVolume(world);
      return OptionsStep::kSaveLevels;
    }
    case kOptionRowEffects: {
      const int32_t level = std::clamp(p.seVolumeLevel + step, 0, kMaxVolumeLevel);
      if (level == p.seVolumeLevel) return OptionsStep::kStay;
      p.seVolumeLevel = level;
      ApplySoundEffectVolumes(world);
      return OptionsStep::kSaveLevels;
    }
    case kOptionRowDrawing:
      screen.drawing = static_cast<DrawingChoice>(
          (static_cast<int>(screen.drawing) + step + kDrawingChoices) % kDrawingChoices);
      return OptionsStep::kSaveOptions;
    case kOptionRowSpeed: {
      // Right is faster: the table runs from the fastest.
      const int index = std::clamp(SpeedIndex(shown.gameSpeedPercent) - step, 0, kSpeedCount - 1);
      // From 75 (index 1), right gives index 0 (100) and left gives index 2 (50). From 50, left
      // clamps back to index 2, equal to now, so nothing is saved.
      if (kGameSpeeds[index] == shown.gameSpeedPercent) return OptionsStep::kStay;
      shown.gameSpeedPercent = kGameSpeeds[index];
      return OptionsStep::kSaveOptions;
    }
    case kOptionRowBossBar:
      // Flips whichever way the step points.
      shown.bossHealthBar = !shown.bossHealthBar;
      return OptionsStep::kSaveOptions;
    default:
      return OptionsStep::kStay;
  }
}

// kAuto, and any value outside the enum, give the automatic word.
MenuText DrawingWord(DrawingChoice choice) {
  switch (choice) {
    case DrawingChoice::kCpu:
      return MenuText::kDrawingCpu;
    case DrawingChoice::kGpu:
      return MenuText::kDrawingGpu;
    case DrawingChoice::kAuto:
      break;
  }
  return MenuText::kDrawingAuto;
}

std::string Formatted(const char* format, int value) {
  char text[16];
  // The text is cut to 15 characters if longer. For example, "x%d" with 8 gives "x8".
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Only the scale, drawing and speed rows carry a note under the list.
MenuText NoteFor(int row) {
  switch (row) {
    case kOptionRowScale:
      return MenuText::kNoteScale;
    case kOptionRowDrawing:
      return MenuText::kNoteDrawing;
    case kOptionRowSpeed:
      return MenuText::kNoteSpeed;
    default:
      return MenuText::kNone;
  }
}

}  // namespace

OptionsStep UpdateOptionsScreen(World& world, OptionsScreen& screen, const PageInput& input) {
  const RowKey key = ReadRowKey(world, &screen.cursor, kOptionRowCount, input);
  // Leaving by the back key plays no sound here; leaving through the Back row does.
  if (key == RowKey::kBack) return OptionsStep::kBack;
  if (key == RowKey::kChoose && screen.cursor == kOptionRowBack) {
    PlayFrontSound(world, kSoundCursor);
    return OptionsStep::kBack;
  }
  int step = 0;
  if (key == RowKey::kLeft) step = -1;
  // Choose steps a setting forward, the same as right.
  if (key == RowKey::kRight || key == RowKey::kChoose) step = 1;
  if (step == 0 || screen.cursor == kOptionRowBack) return OptionsStep::kStay;
  const OptionsStep saved = Change(world, screen, step);
  // The cursor sound plays even when Change returned kStay at a limit.
  PlayFrontSound(world, kSoundCursor);
  return saved;
}

void DrawOptionsScreen(World& world, const OptionsScreen& screen) {
  Platform& platform = *world.platform;
  const Presentation& shown = world.presentation;
  const ProcessState& p = world.process;
  const auto word = [&](MenuText text) { return ScreenWord(world, text); };
  const int scale = platform.WindowScale();
  const RowView rows[] = {
      {word(MenuText::kOptionLanguage),
       word(shown.language == Language::kEnglish ? MenuText::kLanguageEnglish
                                                 : MenuText::kLanguageJapanese)},
      {word(MenuText::kOptionScreen),
       word(platform.Fullscreen() ? MenuText::kScreenFull : MenuText::kScreenWindow)},
      {word(MenuText::kOptionScale), scale > 0 ? Formatted("x%d", scale) : "-"},
      {word(MenuText::kOptionMusic), std::to_string(p.bgmVolumeLevel + 1)},
      {word(MenuText::kOptionEffects), std::to_string(p.seVolumeLevel + 1)},
      {word(MenuText::kOptionDrawing), word(DrawingWord(screen.drawing))},
      {word(MenuText::kOptionSpeed), Formatted("%d%%", shown.gameSpeedPercent)},
      {word(MenuText::kOptionBossBar), word(shown.bossHealthBar ? MenuText::kOn : MenuText::kOff)},
      {word(MenuText::kRowBack), ""},
  };
  // Keeps the table in step with OptionRow: a row added to the enum without a RowView here stops
  // the build.
  static_assert(std::size(rows) == kOptionRowCount);
  DrawRows(world, {word(MenuText::kOptionsHeading), rows, kOptionRowCount, screen.cursor,
                   word(NoteFor(screen.cursor))});
}
