// Drawn like the online screens: the dimmed splash picture, a heading, the rows
// in the game's fonts, the way out in red; the actions and the questions in a
// panel over the list.
#include "front/replays_screen.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "front/page_input.h"
#include "front/second_page.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "world/sound_requests.h"
#include "world/world.h"

namespace {

// By the replay file's numbering of how a run ended.
constexpr MenuText kEndingTexts[] = {
    MenuText::kReplayCleared,  MenuText::kReplayGameOver, MenuText::kReplayAbandoned,
    MenuText::kReplayClosed,   MenuText::kReplayStopped,
};
// Indexed by screen.action, the same number that UpdateActions casts to ReplayAction, so this
// order has to follow the enum's. The assert below checks only the count.
constexpr MenuText kActionTexts[] = {
    MenuText::kReplayPlay, MenuText::kReplayRename, MenuText::kReplayDelete, MenuText::kReplayBack,
};
static_assert(std::size(kActionTexts) == static_cast<size_t>(ReplayAction::kCount));
constexpr int kActionCount = static_cast<int>(ReplayAction::kCount);

// The top of the row shown at position i is kFirstRowY + kRowStep * i; the third row shown starts
// at 70 + 80 = 150.
constexpr int kFirstRowY = 70;
constexpr int kRowStep = 40;
constexpr int kRowLeft = 30;
constexpr int kRowRight = 610;
// The columns of a row's first line.
constexpr int kStageX = 200;
constexpr int kPlayersX = 300;
constexpr int kEndingX = 360;
// The panel of the actions and the questions.
constexpr int kPanelLeft = 150;
constexpr int kPanelRight = 490;
constexpr int kPanelTop = 150;
constexpr int kPanelBottom = 330;
constexpr int kFieldLeft = 170;
constexpr int kFieldRight = 470;
constexpr uint32_t kNameColor = MakeColor(170, 170, 170);
constexpr const char* kExtension = ".vrp";

// Only the two Enter keys, with no player binding. The rename field uses this alone, so the
// players' keys can type.
bool ConfirmPressed(const PageInput& input) {
  return KeyPressed(input, kKeyEnter) || KeyPressed(input, kKeyNumpadEnter);
}

bool Chosen(const World& world, const PageInput& input) {
  return ActionPressed(world, input, kActionShot) || ConfirmPressed(input);
}

bool BackPressed(const World& world, const PageInput& input) {
  return KeyPressed(input, kKeyEscape) || ActionPressed(world, input, kActionSkip);
}

// -1 up, 1 down, 0 neither.
int UpDown(const World& world, const PageInput& input) {
  if (ActionPressed(world, input, kActionUp)) return -1;
  if (ActionPressed(world, input, kActionDown)) return 1;
  return 0;
}

// Key 0 is skipped. A joypad counts as pressed when a bit is set now that was clear before: 0b0110
// after 0b0010 leaves 0b0100.
bool AnyKeyPressed(const PageInput& input) {
  for (int key = 1; key < 256; ++key) {
    if (KeyPressed(input, key)) return true;
  }
  for (int slot = 0; slot < 2; ++slot) {
    if ((input.pads[slot] & ~input.lastPads[slot]) != 0) return true;
  }
  return false;
}

// Scrolls by the least amount. With top at 0 and the cursor moved to kReplayRowsShown, top becomes
// 1.
void KeepCursorShown(ReplaysScreen& screen) {
  if (screen.cursor < screen.top) screen.top = screen.cursor;
  if (screen.cursor >= screen.top + kReplayRowsShown) {
    screen.top = screen.cursor - kReplayRowsShown + 1;
  }
}

// The name as typed: without the extension, and empty when the field could not
// hold it (a name given outside the game).
std::string NameToType(const std::string& name) {
  std::string stem = name;
  const size_t n = std::char_traits<char>::length(kExtension);
  // "run1.vrp" becomes "run1". A name that is only the extension is longer than nothing but not
  // than it, so it is kept whole for FieldAccepts to judge.
  if (stem.size() > n && stem.compare(stem.size() - n, n, kExtension) == 0) {
    stem.resize(stem.size() - n);
  }
  return FieldAccepts(FieldKind::kName, stem) ? stem : std::string();
}

ReplaysStep UpdateList(const World& world, ReplaysScreen& screen, const PageInput& input) {
  // Back works even on an empty list, before the empty check.
  if (BackPressed(world, input)) {
    PlayFrontSound(world, kSoundCursor);
    return ReplaysStep::kBack;
  }
  const int count = static_cast<int>(screen.rows.size());
  if (count == 0) return ReplaysStep::kStay;
  if (Chosen(world, input)) {
    PlayFrontSound(world, kSoundDecide);
    screen.mode = ReplaysMode::kActions;
    // The panel opens with Play under the cursor.
    screen.action = static_cast<int>(ReplayAction::kPlay);
    return ReplaysStep::kStay;
  }
  if (const int step = UpDown(world, input); step != 0) {
    // Wraps round: with 5 rows, up from row 0 gives (0 - 1 + 5) % 5 = 4.
    screen.cursor = (screen.cursor + step + count) % count;
    KeepCursorShown(screen);
    PlayFrontSound(world, kSoundCursor);
  }
  return ReplaysStep::kStay;
}

ReplaysStep UpdateActions(const World& world, ReplaysScreen& screen, const PageInput& input) {
  if (BackPressed(world, input)) {
    PlayFrontSound(world, kSoundCursor);
    screen.mode = ReplaysMode::kList;
    return ReplaysStep::kStay;
  }
  if (Chosen(world, input)) {
    PlayFrontSound(world, kSoundDecide);
    // UpdateReplaysScreen sends an empty list back to list mode, so this mode is reached only
    // while rows exist.
    const ReplayRow& row = screen.rows[static_cast<size_t>(screen.cursor)];
    switch (static_cast<ReplayAction>(screen.action)) {
      case ReplayAction::kPlay:
        if (row.readable) return ReplaysStep::kPlay;
        // The message stays until a fresh press, which clears it at the start of a later pass.
        screen.problem = MenuText::kReplayCannotPlay;
        break;
      case ReplayAction::kRename:
        screen.mode = ReplaysMode::kRename;
        screen.name.text = NameToType(row.name);
        // A fresh KeyRepeat, so that a key held from before does not start repeating into the
        // field.
        screen.repeat = KeyRepeat{};
        break;
      case ReplayAction::kDelete:
        screen.mode = ReplaysMode::kConfirmDelete;
        // The delete question starts on No.
        screen.yes = false;
        break;
      case ReplayAction::kBack:
      // Cycling never reaches kCount; it is taken as Back.
      case ReplayAction::kCount:
        screen.mode = ReplaysMode::kList;
        break;
    }
    return ReplaysStep::kStay;
  }
  if (const int step = UpDown(world, input); step != 0) {
    screen.action = (screen.action + step + kActionCount) % kActionCount;
    PlayFrontSound(world, kSoundCursor);
  }
  return ReplaysStep::kStay;
}

// The keyboard's own keys only: the players' keys are letters here.
ReplaysStep UpdateRename(const World& world, ReplaysScreen& screen, const PageInput& input) {
  // The skip action is read from the joypad only, since here the players' keys type letters.
  if (KeyPressed(input, kKeyEscape) || PadActionPressed(world, input, kActionSkip)) {
    PlayFrontSound(world, kSoundCursor);
    screen.mode = ReplaysMode::kActions;
    return ReplaysStep::kStay;
  }
  if (ConfirmPressed(input) || PadActionPressed(world, input, kActionShot)) {
    PlayFrontSound(world, kSoundDecide);
    // The mode stays kRename; the caller checks the name and decides what comes next.
    return ReplaysStep::kCheckName;
  }
  // At most 16 keys are typed in one pass.
  int keys[16];
  const int typed = TypedKeys(input, screen.repeat, keys, static_cast<int>(std::size(keys)));
  for (int k = 0; k < typed; ++k) TypeKey(screen.name, keys[k], ShiftHeld(input));
  return ReplaysStep::kStay;
}

ReplaysStep UpdateQuestion(const World& world, ReplaysScreen& screen, const PageInput& input) {
  const bool renaming = screen.mode == ReplaysMode::kConfirmRename;
  // Back or No returns the rename question to the name field, and the delete question to the
  // actions.
  const ReplaysMode before = renaming ? ReplaysMode::kRename : ReplaysMode::kActions;
  if (BackPressed(world, input)) {
    PlayFrontSound(world, kSoundCursor);
    screen.mode = before;
    return ReplaysStep::kStay;
  }
  if (Chosen(world, input)) {
    PlayFrontSound(world, kSoundDecide);
    if (!screen.yes) {
      screen.mode = before;
      return ReplaysStep::kStay;
    }
    return renaming ? ReplaysStep::kRename : ReplaysStep::kDelete;
  }
  // Any direction flips the single yes-or-no choice.
  if (UpDown(world, input) != 0 || ActionPressed(world, input, kActionLeft) ||
      ActionPressed(world, input, kActionRight)) {
    screen.yes = !screen.yes;
    PlayFrontSound(world, kSoundCursor);
  }
  return ReplaysStep::kStay;
}

// Centred on x 320, the middle of the 640-wide screen.
void Centred(Platform& platform, const char* text, int y, int32_t font, uint32_t color) {
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, font);
  platform.DrawString(static_cast<float>(320 - w / 2), static_cast<float>(y), text,
                      TextEncoding::kUtf8, color, font);
}

void Left(Platform& platform, const char* text, int x, int y, int32_t font, uint32_t color) {
  platform.DrawString(static_cast<float>(x), static_cast<float>(y), text, TextEncoding::kUtf8,
                      color, font);
}

// The text ends at x.
void Right(Platform& platform, const char* text, int x, int y, int32_t font, uint32_t color) {
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, font);
  platform.DrawString(static_cast<float>(x - w), static_cast<float>(y), text,
                      TextEncoding::kUtf8, color, font);
}

// The blend mode is set back to none afterwards, so later drawing is opaque.
void Shade(Platform& platform, int left, int top, int right, int bottom, uint32_t color,
           int alpha) {
  platform.SetDrawBlendMode(kBlendAlpha, alpha);
  platform.DrawBox(left, top, right, bottom, color, true);
  platform.SetDrawBlendMode(kBlendNone, 0);
}

void DrawBackground(World& world) {
  Platform& platform = *world.platform;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  platform.DrawImage(0, 0, world.process.assets.splashImage, false);
  // Black at alpha 210 dims the splash picture behind the list.
  Shade(platform, 0, 0, 640, 480, MakeColor(0, 0, 0), 210);
}

void DrawRow(World& world, const ReplayRow& row, int y, bool chosen) {
  Platform& platform = *world.platform;
  const AssetHandles& a = world.process.assets;
  // The highlight reaches 8 pixels past the row's edges on each side.
  if (chosen) Shade(platform, kRowLeft - 8, y - 3, kRowRight + 8, y + kRowStep - 5, a.red, 100);
  if (!row.readable) {
    Left(platform, Say(world, MenuText::kReplaysUnreadable), kRowLeft, y, a.mediumFont, a.white);
  } else {
    Left(platform, row.date.c_str(), kRowLeft, y, a.mediumFont, a.white);
    Left(platform, Say(world, row.stage == kExtraStage ? MenuText::kReplayStageExtra
                                                : MenuText::kReplayStageMain),
         kStageX, y, a.mediumFont, a.white);
    Left(platform, Say(world, row.players == 2 ? MenuText::kReplayTwoPlayers : MenuText::kReplayOnePlayer),
         kPlayersX, y, a.mediumFont, a.white);
    // A negative ending becomes a huge size_t and, like any number past the table, shows the empty
    // text.
    const size_t ending = static_cast<size_t>(row.ending);
    Left(platform, Say(world, ending < std::size(kEndingTexts) ? kEndingTexts[ending] : MenuText::kNone),
         kEndingX, y, a.mediumFont, a.white);
    Right(platform, FormatReplayLength(row.frames).c_str(), kRowRight, y, a.mediumFont, a.white);
  }
  // The file name's line is drawn even for an unreadable row.
  Left(platform, row.name.c_str(), kRowLeft + 8, y + 19, a.smallFont, kNameColor);
}

void DrawList(World& world, const ReplaysScreen& screen) {
  Platform& platform = *world.platform;
  const AssetHandles& a = world.process.assets;
  if (screen.rows.empty()) {
    Centred(platform, Say(world, MenuText::kReplaysEmpty), 200, a.mediumFont, a.white);
    return;
  }
  const int count = static_cast<int>(screen.rows.size());
  for (int i = screen.top; i < count && i < screen.top + kReplayRowsShown; ++i) {
    DrawRow(world, screen.rows[static_cast<size_t>(i)], kFirstRowY + kRowStep * (i - screen.top),
            i == screen.cursor && screen.mode == ReplaysMode::kList);
  }
  // Where the list goes on beyond the screen.
  if (screen.top > 0) Right(platform, "▲", kRowRight, 44, a.smallFont, a.white);
  // The down arrow shows while rows remain below the last one shown.
  if (screen.top + kReplayRowsShown < count) {
    Right(platform, "▼", kRowRight, kFirstRowY + kRowStep * kReplayRowsShown - 4, a.smallFont,
          a.white);
  }
}

void DrawPanel(World& world, const ReplaysScreen& screen) {
  Platform& platform = *world.platform;
  const AssetHandles& a = world.process.assets;
  Shade(platform, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, MakeColor(0, 0, 0), 230);
  platform.DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, a.white, false);
  // Called only when rows exist, so the cursor names one.
  const ReplayRow& row = screen.rows[static_cast<size_t>(screen.cursor)];
  Centred(platform, row.name.c_str(), kPanelTop + 12, a.smallFont, kNameColor);
  switch (screen.mode) {
    case ReplaysMode::kActions:
      for (int i = 0; i < kActionCount; ++i) {
        const int y = kPanelTop + 44 + 32 * i;
        if (i == screen.action) Shade(platform, kPanelLeft + 40, y - 4, kPanelRight - 40, y + 24, a.red, 100);
        Centred(platform, Say(world, kActionTexts[i]), y, a.heavyFont, a.white);
      }
      break;
    case ReplaysMode::kRename: {
      // Names are drawn in the small face, the one whose underscore shows whole.
      Centred(platform, Say(world, MenuText::kReplayNewName), kPanelTop + 48, a.smallFont, a.white);
      const int top = kPanelTop + 80;
      platform.DrawBox(kFieldLeft, top, kFieldRight, top + 30, a.white, false);
      // The caret is shown for 30 passes and hidden for the next 30, counted by
      // UpdateReplaysScreen.
      const bool caret = (screen.passes / 30) % 2 == 0;
      std::string shown = screen.name.text + (caret ? "_" : "");
      size_t from = 0;
      // Leading bytes are dropped until the rest fits the field less 16 pixels, so the end of a
      // long name, with its caret, stays in view.
      while (from < shown.size() && platform.TextWidth(shown.c_str() + from, TextEncoding::kUtf8,
                                                       a.smallFont) > kFieldRight - kFieldLeft - 16) {
        ++from;
      }
      Left(platform, shown.c_str() + from, kFieldLeft + 8, top + 7, a.smallFont, a.white);
      Centred(platform, kExtension, top + 40, a.smallFont, kNameColor);
      break;
    }
    case ReplaysMode::kConfirmRename:
    case ReplaysMode::kConfirmDelete: {
      const bool renaming = screen.mode == ReplaysMode::kConfirmRename;
      Centred(platform, Say(world, renaming ? MenuText::kReplayAskRename : MenuText::kReplayAskDelete),
              kPanelTop + 48, a.mediumFont, a.white);
      if (renaming) {
        const std::string to = screen.name.text + kExtension;
        Centred(platform, to.c_str(), kPanelTop + 80, a.smallFont, a.white);
      }
      const int y = kPanelTop + 124;
      // Yes is centred on x 250 and No on x 390.
      const int xs[2] = {250, 390};
      const MenuText answers[2] = {MenuText::kReplayYes, MenuText::kReplayNo};
      for (int i = 0; i < 2; ++i) {
        // Yes is lit when screen.yes is true, and No when it is false.
        const bool under = (i == 0) == screen.yes;
        if (under) Shade(platform, xs[i] - 50, y - 4, xs[i] + 50, y + 24, a.red, 100);
        const int w = platform.TextWidth(Say(world, answers[i]), TextEncoding::kUtf8, a.heavyFont);
        Left(platform, Say(world, answers[i]), xs[i] - w / 2, y, a.heavyFont, a.white);
      }
      break;
    }
    case ReplaysMode::kList:
      break;
  }
}

}  // namespace

std::string FormatReplayLength(int64_t frames) {
  // At 60 frames a second: 5430 frames is 90 s, "1:30"; 225000 frames is 3750 s, "1:02:30".
  // Negative lengths read as 0.
  const int64_t seconds = frames < 0 ? 0 : frames / 60;
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return text;
}

void SetReplayRows(ReplaysScreen& screen, std::vector<ReplayRow> rows, const std::string& chosen) {
  screen.rows = std::move(rows);
  screen.mode = ReplaysMode::kList;
  const int count = static_cast<int>(screen.rows.size());
  for (int i = 0; i < count; ++i) {
    // The cursor goes to the last row named chosen; with no match, the old cursor is kept.
    if (!chosen.empty() && screen.rows[static_cast<size_t>(i)].name == chosen) screen.cursor = i;
  }
  // An empty list leaves the cursor at -1 here, and the next line raises it to 0.
  if (screen.cursor >= count) screen.cursor = count - 1;
  if (screen.cursor < 0) screen.cursor = 0;
  // Pulls top up to the cursor first, and KeepCursorShown then pulls it down when needed.
  if (screen.top > screen.cursor) screen.top = screen.cursor;
  KeepCursorShown(screen);
}

ReplaysStep UpdateReplaysScreen(const World& world, ReplaysScreen& screen, const PageInput& input) {
  // Counts passes for the caret's blink.
  ++screen.passes;
  if (AnyKeyPressed(input)) screen.problem = MenuText::kNone;
  // With no rows, the panel's modes would index a missing row.
  if (screen.rows.empty()) screen.mode = ReplaysMode::kList;
  switch (screen.mode) {
    case ReplaysMode::kList:
      return UpdateList(world, screen, input);
    case ReplaysMode::kActions:
      return UpdateActions(world, screen, input);
    case ReplaysMode::kRename:
      return UpdateRename(world, screen, input);
    case ReplaysMode::kConfirmRename:
    case ReplaysMode::kConfirmDelete:
      return UpdateQuestion(world, screen, input);
  }
  return ReplaysStep::kStay;
}

void DrawReplaysScreen(World& world, const ReplaysScreen& screen) {
  Platform& platform = *world.platform;
  const AssetHandles& a = world.process.assets;
  DrawBackground(world);
  Centred(platform, Say(world, MenuText::kReplaysHeading), 28, a.heavyFont, a.white);
  DrawList(world, screen);
  // The panel is drawn over the list, and the problem line and the footer over both.
  if (screen.mode != ReplaysMode::kList && !screen.rows.empty()) DrawPanel(world, screen);
  if (screen.problem != MenuText::kNone) {
    Centred(platform, Say(world, screen.problem), 404, a.mediumFont, a.red);
  }
  const MenuText footer =
      screen.mode == ReplaysMode::kRename ? MenuText::kReplayRenameFooter : MenuText::kReplaysFooter;
  Centred(platform, Say(world, footer), 440, a.mediumFont, a.red);
}
