// The replays screen: the replays kept in the replay folder, newest first, a row
// each with its date, stage, players, how it ended and its length. Shot or
// Enter on a row offers to play, rename or delete it; renaming types a new
// name, and renaming and deleting each ask first. It lives outside the world
// like the online screens: the driver reads the folder into rows, changes it
// and plays the replay chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "front/menu_text.h"
#include "front/text_field.h"

struct PageInput;
struct World;

// One file of the folder, as the driver read it.
struct ReplayRow {
  std::string name;       // the file's name in the folder
  bool readable = false;  // the rest is known only when it is
  std::string date;       // "2026-12-13 21:04"
  int32_t stage = 0;
  int32_t players = 1;
  int ending = 0;         // how the run ended, in the replay file's numbering
  int64_t frames = 0;
};

enum class ReplaysMode {
  kList,
  kActions,        // play, rename, delete or back, for the chosen row
  kRename,         // the new name typed
  kConfirmRename,  // the question before renaming
  kConfirmDelete,  // the question before deleting
};

enum class ReplayAction { kPlay, kRename, kDelete, kBack, kCount };

struct ReplaysScreen {
  std::vector<ReplayRow> rows;
  int cursor = 0;  // the chosen row
  int top = 0;     // the first row shown
  ReplaysMode mode = ReplaysMode::kList;
  int action = 0;     // a ReplayAction, on the actions
  bool yes = false;   // the question's answer under the cursor; it starts on no
  TextField name{FieldKind::kName, ""};
  KeyRepeat repeat;
  MenuText problem = MenuText::kNone;  // why the last choice did nothing; until the next key
  int passes = 0;                      // for the caret's blink
};

constexpr int kReplayRowsShown = 8;

enum class ReplaysStep {
  kStay,
  kBack,       // to the second page
  kPlay,       // play the chosen row's replay
  kCheckName,  // the typed name is done: the driver checks it and asks, or says why not
  kRename,     // the player said yes: rename the chosen row's file to the typed name
  kDelete,     // the player said yes: delete the chosen row's file
};

// The list afresh (the screen opened, or the folder changed): the list mode with
// the cursor on the row named, else on the same place within the new list.
void SetReplayRows(ReplaysScreen& screen, std::vector<ReplayRow> rows, const std::string& chosen);

// One pass of input. The list, the actions and the questions take either
// player's keys and joypads and Enter and Escape; the name takes the keyboard's
// typing keys, Enter and Escape, and a joypad's shot and skip.
ReplaysStep UpdateReplaysScreen(const World& world, ReplaysScreen& screen, const PageInput& input);
void DrawReplaysScreen(World& world, const ReplaysScreen& screen);

// A length in frames as "m:ss", or "h:mm:ss" from an hour on.
std::string FormatReplayLength(int64_t frames);
