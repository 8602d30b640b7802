// The screens of rows behind the main menu's second page (practice, options):
// each row a label and a value that left and right change, or an action shot
// and Enter choose. Drawn like the page they come from, with the menu's
// background and cursor, and in the language the players chose.
#pragma once

#include <string>

#include "front/menu_text.h"

struct PageInput;
struct World;

// The words of these screens in the players' language.
const char* ScreenWord(const World& world, MenuText text);

enum class RowKey {
  kNone,
  kBack,    // Escape or skip
  kChoose,  // shot or Enter
  kLeft,
  kRight,
};

// The pass's key for the screen; up and down move the cursor here (wrapping),
// with the cursor's sound. Back and choose sound as the page's do.
RowKey ReadRowKey(const World& world, int* cursor, int rowCount, const PageInput& input);

struct RowView {
  const char* label;
  std::string value;  // empty: an action row, drawn centred
};

struct RowsView {
  const char* heading;
  const RowView* rows;
  int count;
  int cursor;
  const char* note;  // under the rows, for the row under the cursor; may be empty
};

void DrawRows(World& world, const RowsView& view);

// Row positions, for the tests.
constexpr int kRowsFirstY = 120;
constexpr int kRowsStep = 30;
