// The options screen behind the main menu's second page: language, full screen
// and the window's size, the music and effect levels, the drawing path, the
// game speed and the boss's health bar. A change applies at once (the drawing
// path at the next start, as the screen says) and asks to be saved.
#pragma once

#include "front/options_file.h"

struct PageInput;
struct World;

enum OptionRow {
  kOptionRowLanguage,
  kOptionRowScreen,
  kOptionRowScale,
  kOptionRowMusic,
  kOptionRowEffects,
  kOptionRowDrawing,
  kOptionRowSpeed,
  kOptionRowBossBar,
  kOptionRowBack,
  kOptionRowCount,
};

// The largest window multiple offered; the window keeps below what the desktop fits.
constexpr int kLargestOfferedScale = 8;

struct OptionsScreen {
  int cursor = 0;
  DrawingChoice drawing = DrawingChoice::kAuto;  // as saved: read at the next start
};

enum class OptionsStep {
  kStay,
  kBack,
  kSaveOptions,  // a choice options.cfg keeps changed
  kSaveLevels,   // a level config.cfg keeps changed
};

OptionsStep UpdateOptionsScreen(World& world, OptionsScreen& screen, const PageInput& input);
void DrawOptionsScreen(World& world, const OptionsScreen& screen);
