// What the players chose to see and hear the game by: the language, the game's
// speed, the boss's health bar, the story's words. None of it is state of the game: the world's
// hash, the dump and the replay never read it, so two players in one session
// may each choose their own.
#pragma once

#include <cstdint>

#include "world/key_bindings.h"
#include "world/records.h"

enum class Language : uint8_t {
  kJapanese,
  kEnglish,
  kLanguageCount,
};

// A story scene's lines in the chosen language, line for line with the script
// the world steps (which keeps the scene's timing the same in every language).
struct ShownStory {
  bool loaded;  // false: the script's own words are shown
  char lines[kDialogueLines][kDialogueTextBytes];
};

struct Presentation {
  Language language = Language::kJapanese;
  int32_t gameSpeedPercent = 100;  // 100, 75 or 50: the frame rate, never the simulation
  bool bossHealthBar = false;
  KeyBindings keys;                // the keyboard keys the players chose
  KeyBindings keysEdit;            // the key-configuration screen's copy, applied with its buttons
  ShownStory story = {};
};
