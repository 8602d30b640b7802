// The practice screen behind the main menu's second page: which stage (the
// extra stage once it is unlocked), from its beginning or from its boss, with
// one or two players. The run it asks for is the one the command line's
// --practice, --boss, --extra and --players start.
#pragma once

struct PageInput;
struct World;

enum PracticeRow {
  kPracticeRowStage,
  kPracticeRowFrom,
  kPracticeRowPlayers,
  kPracticeRowStart,
  kPracticeRowBack,
  kPracticeRowCount,
};

struct PracticeScreen {
  int cursor = 0;
  bool extra = false;  // the extra stage, only once unlocked
  bool boss = false;   // from the boss entry
  int players = 1;
};

enum class PracticeStep { kStay, kBack, kStart };

PracticeStep UpdatePracticeScreen(const World& world, PracticeScreen& screen,
                                  const PageInput& input);
void DrawPracticeScreen(World& world, const PracticeScreen& screen);
