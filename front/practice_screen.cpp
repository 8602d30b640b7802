/*
 * Reads the practice screen's keys into its PracticeScreen and draws the screen's rows. ReadRowKey
 * moves the cursor. On the Back or Start rows, choose returns kBack or kStart for the caller to
 * act on; on a setting row it does nothing. Left or right flips the setting under the cursor.
 */
#include "front/practice_screen.h"

#include <iterator>

#include "front/option_rows.h"
#include "front/second_page.h"
#include "world/sound_requests.h"
#include "world/world.h"

PracticeStep UpdatePracticeScreen(const World& world, PracticeScreen& screen,
                                  const PageInput& input) {
  const RowKey key = ReadRowKey(world, &screen.cursor, kPracticeRowCount, input);
  if (key == RowKey::kBack) return PracticeStep::kBack;
  if (key == RowKey::kChoose) {
    if (screen.cursor == kPracticeRowBack) {
      PlayFrontSound(world, kSoundCursor);
      return PracticeStep::kBack;
    }
    if (screen.cursor == kPracticeRowStart) {
      PlayFrontSound(world, kSoundDecide);
      return PracticeStep::kStart;
    }
    return PracticeStep::kStay;
  }
  if (key != RowKey::kLeft && key != RowKey::kRight) return PracticeStep::kStay;
  // Each setting is one of two: left and right both turn it over.
  switch (screen.cursor) {
    case kPracticeRowStage:
      // The stage stays on the first stage unless extraUnlocked reads exactly 1.
      if (world.process.extraUnlocked != 1) return PracticeStep::kStay;
      screen.extra = !screen.extra;
      break;
    case kPracticeRowFrom:
      screen.boss = !screen.boss;
      break;
    case kPracticeRowPlayers:
      // A player count other than 1 becomes 1.
      screen.players = screen.players == 1 ? 2 : 1;
      break;
    default:
      return PracticeStep::kStay;
  }
  // Reached only when a setting changed, so a refused stage change stays silent.
  PlayFrontSound(world, kSoundCursor);
  return PracticeStep::kStay;
}

void DrawPracticeScreen(World& world, const PracticeScreen& screen) {
  const auto word = [&](MenuText text) { return ScreenWord(world, text); };
  const RowView rows[] = {
      {word(MenuText::kPracticeStage),
       word(screen.extra ? MenuText::kPracticeExtraStage : MenuText::kPracticeFirstStage)},
      {word(MenuText::kPracticeFrom),
       word(screen.boss ? MenuText::kPracticeFromBoss : MenuText::kPracticeFromStart)},
      {word(MenuText::kPracticePlayers),
       word(screen.players == 2 ? MenuText::kPracticeTwoPlayers : MenuText::kPracticeOnePlayer)},
      {word(MenuText::kPracticeGo), ""},
      {word(MenuText::kRowBack), ""},
  };
  // Stops the build when a PracticeRow is added without a row here.
  static_assert(std::size(rows) == kPracticeRowCount);
  DrawRows(world, {word(MenuText::kPracticeHeading), rows, kPracticeRowCount, screen.cursor, ""});
}
