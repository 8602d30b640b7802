/*
 * Reads input for, and draws, the screens of rows behind the second page. ReadRowKey turns one
 * pass's input into a RowKey and moves the caller's cursor itself on up and down. The caller acts
 * on the other keys and describes the screen as a RowsView of labels and values, which DrawRows
 * draws over the menu's background. Both the cursor picture and the row text take their y from
 * kRowsFirstY and kRowsStep, so they line up.
 */
#include "front/option_rows.h"

#include "front/page_input.h"
#include "front/second_page.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "world/sound_requests.h"
#include "world/world.h"

namespace {

constexpr int kLabelX = 342;
constexpr int kValueCentreX = 556;
constexpr int kArrowGap = 10;  // between the value and its arrows
constexpr int kActionCentreX = 481;
// The menu's cursor picture puts its star left of items centred at 460; moved
// left, the star stands before the labels instead of on them.
constexpr int kCursorX = -20;
// The menu's item pictures are 28 pixels tall; the text sits in their middle.
constexpr int kTextDropY = 5;
// The cream of the menu's item pictures, and the chosen row's brighter white.
constexpr uint32_t kItemColor = MakeColor(250, 232, 190);
constexpr uint32_t kChosenColor = MakeColor(255, 255, 255);
constexpr uint32_t kNoteColor = MakeColor(200, 220, 255);
constexpr int kPanelLeft = 328;
// With kRowsFirstY at 120, the panel starts at 58, which puts the heading drawn at 70 inside it.
constexpr int kPanelTop = kRowsFirstY - 62;
constexpr int kPanelRight = 634;
constexpr int kPanelBottom = 453;
constexpr int kPanelAlpha = 250;
constexpr uint32_t kPanelColor = MakeColor(16, 14, 34);
constexpr uint32_t kPanelEdgeColor = MakeColor(196, 164, 104);

void DrawCentred(Platform& platform, const char* text, int centreX, int y, uint32_t color,
                 int32_t font) {
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, font);
  platform.DrawString(static_cast<float>(centreX - w / 2), static_cast<float>(y), text,
                      TextEncoding::kUtf8, color, font);
}

}  // namespace

// The language comes from world.presentation, so a language changed on an options row shows on the
// next draw.
const char* ScreenWord(const World& world, MenuText text) {
  return SayIn(world.presentation.language, text);
}

// The checks run in order: back, choose, left, right, then up or down, so a pass with several keys
// yields only the first. Only back and a cursor move play a sound here; choose, left and right
// return silently and leave the sound to the caller. A rowCount of 0 never reaches the modulo, and
// the cursor stays as it was.
RowKey ReadRowKey(const World& world, int* cursor, int rowCount, const PageInput& input) {
  if (KeyPressed(input, kKeyEscape) || ActionPressed(world, input, kActionSkip)) {
    PlayFrontSound(world, kSoundCursor);
    return RowKey::kBack;
  }
  if (ActionPressed(world, input, kActionShot) || KeyPressed(input, kKeyEnter) ||
      KeyPressed(input, kKeyNumpadEnter)) {
    return RowKey::kChoose;
  }
  if (ActionPressed(world, input, kActionLeft)) return RowKey::kLeft;
  if (ActionPressed(world, input, kActionRight)) return RowKey::kRight;
  int step = 0;
  if (ActionPressed(world, input, kActionUp)) {
    step = -1;
  } else if (ActionPressed(world, input, kActionDown)) {
    step = 1;
  }
  if (step != 0 && rowCount > 0) {
    *cursor = (*cursor + step + rowCount) % rowCount;
    PlayFrontSound(world, kSoundCursor);
  }
  return RowKey::kNone;
}

void DrawRows(World& world, const RowsView& view) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  platform.DrawImage(0, 0, assets.menuImages[0], true);
  // The menu's own frame holds six items; the rows get a panel of their own over it.
  platform.SetDrawBlendMode(kBlendAlpha, kPanelAlpha);
  platform.DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kPanelColor, true);
  platform.SetDrawBlendMode(kBlendNone, 255);
  platform.DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kPanelEdgeColor, false);
  // The cursor picture's row matches the text's: y = 120 + 30 * cursor, so the third row (cursor
  // 2) puts it at 180.
  platform.DrawImage(kCursorX, static_cast<float>(kRowsFirstY + kRowsStep * view.cursor),
                     assets.menuImages[1], true);
  DrawCentred(platform, view.heading, kActionCentreX, kRowsFirstY - 50, assets.white,
              assets.mediumFont);
  for (int row = 0; row < view.count; ++row) {
    const RowView& r = view.rows[row];
    // Text drops 5 pixels into the 28-pixel item height, so row 1's text is at 155.
    const int y = kRowsFirstY + kRowsStep * row + kTextDropY;
    const uint32_t color = row == view.cursor ? kChosenColor : kItemColor;
    // An empty value marks an action row: its label is centred at 481 and gets no arrows.
    if (r.value.empty()) {
      DrawCentred(platform, r.label, kActionCentreX, y, color, assets.heavyFont);
      continue;
    }
    platform.DrawString(static_cast<float>(kLabelX), static_cast<float>(y), r.label,
                        TextEncoding::kUtf8, color, assets.heavyFont);
    DrawCentred(platform, r.value.c_str(), kValueCentreX, y, color, assets.heavyFont);
    if (row == view.cursor) {
      // The arrows sit kArrowGap outside the value's edges. A value 40 wide spans 536..576, so "<"
      // ends at 526 and ">" starts at 586.
      const int half = platform.TextWidth(r.value.c_str(), TextEncoding::kUtf8, assets.heavyFont) / 2;
      const int arrow = platform.TextWidth("<", TextEncoding::kUtf8, assets.heavyFont);
      platform.DrawString(static_cast<float>(kValueCentreX - half - kArrowGap - arrow),
                          static_cast<float>(y), "<", TextEncoding::kUtf8, color, assets.heavyFont);
      platform.DrawString(static_cast<float>(kValueCentreX + half + kArrowGap),
                          static_cast<float>(y), ">", TextEncoding::kUtf8, color, assets.heavyFont);
    }
  }
  // A null or empty note is skipped. Otherwise it goes 12 pixels under the last row's slot, so
  // four rows put it at 120 + 120 + 12 = 252.
  if (view.note != nullptr && view.note[0] != 0) {
    DrawCentred(platform, view.note, kActionCentreX, kRowsFirstY + kRowsStep * view.count + 12,
                kNoteColor, assets.smallFont);
  }
  const char* footer = ScreenWord(world, MenuText::kRowsFooter);
  const int w = platform.TextWidth(footer, TextEncoding::kUtf8, assets.smallFont);
  // The footer is right-aligned to x 630 by subtracting its measured width.
  platform.DrawString(static_cast<float>(630 - w), 450.0f, footer, TextEncoding::kUtf8,
                      assets.white, assets.smallFont);
}
