// The players' own keyboard keys: key names, the keys pressed turned into the
// game's own before the world reads them, the key-configuration screen's key
// rows, and recordings that never know which keys were pressed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "front/key_config.h"
#include "front/menu_text.h"
#include "front/page_input.h"
#include "game/main_loop.h"
#include "input/key_bindings.h"
#include "platform/player_files.h"
#include "platform/sdl/pads.h"
#include "replay/recorder.h"
#include "replay/replay_folder.h"
#include "tests/front_helpers.h"
#include "tests/replay_support.h"

namespace {

// Builds bindings with the four chosen keys in their slots and every other field at its default.
// Per the cases below, the defaults are Z, Left Shift, S and A, so Bound(kKeyZ, kKeyLeftShift,
// kKeyS, kKeyA) equals KeyBindings{}.
KeyBindings Bound(int firstShot, int firstSkip, int secondShot, int secondSkip) {
  KeyBindings b;
  b.keys[kBoundFirstShot] = firstShot;
  b.keys[kBoundFirstSkip] = firstSkip;
  b.keys[kBoundSecondShot] = secondShot;
  b.keys[kBoundSecondSkip] = secondSkip;
  return b;
}

// Marks the pressed codes in a 256-entry table, lets TranslateKeys rewrite it in place, and
// returns the codes still set. Scanning from 0 upward is what puts the result in rising order. For
// example, shotOnC with C pressed returns just {kKeyZ}.
std::vector<int> KeysSeen(const KeyBindings& bindings, std::initializer_list<int> pressed) {
  uint8_t keys[256] = {};
  for (int k : pressed) keys[k] = 1;
  TranslateKeys(bindings, keys);
  std::vector<int> seen;
  for (int k = 0; k < 256; ++k) {
    if (keys[k] != 0) seen.push_back(k);
  }
  return seen;
}

TEST(KeyNames, KeysAreNamedAsPlayersKnowThem) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {kKeyZ, "Z"},         {kKeyLeftShift, "Left Shift"}, {kKeySpace, "Space"},
      {kKeyEscape, "Escape"}, {kKeyEnter, "Return"},       {kKeyUp, "Up"},
      {kKeyDigit1, "1"},    {kKeyNumpad7, "Keypad 7"},     {0, ""},
      {kParkedKeyBase, ""}, {255, ""},
  };
  // Codes with no key, such as 0, kParkedKeyBase and 255, get the empty name rather than null.
  for (const auto& c : cases) EXPECT_STREQ(KeyName(c.code), c.name) << c.code;
  // Every named key reads back from its name, as keys.cfg stores it.
  for (int code = 0; code < 256; ++code) {
    // Only named codes are checked, because many codes share the empty name and could not each
    // read back.
    if (KeyName(code)[0] != '\0') EXPECT_EQ(KeyCodeFromName(KeyName(code)), code) << code;
  }
}

// Indexes 4 to 15 carry standard pad names, 3 is a direction and 16 is past the buttons, so both
// give null. Unnamed buttons are shown through the numbered format instead.
TEST(KeyNames, AStandardPadNamesItsButtonsAndOthersNumberThem) {
  const struct {
    int index;
    const char* name;
  } cases[] = {{4, "A"}, {5, "B"}, {6, "X"}, {10, "Start"}, {11, "Back"}, {15, "Misc"}};
  for (const auto& c : cases) EXPECT_STREQ(ControllerButtonName(c.index), c.name) << c.index;
  EXPECT_EQ(ControllerButtonName(3), nullptr);    // a direction
  EXPECT_EQ(ControllerButtonName(16), nullptr);
  EXPECT_STREQ(SayIn(Language::kEnglish, MenuText::kKeyButtonNumber), "Button %d");
}

TEST(KeyBindings, PressedKeysArriveAsTheGamesOwn) {
  const KeyBindings usual;
  const KeyBindings shotOnC = Bound(kKeyC, kKeyLeftShift, kKeyS, kKeyA);
  const KeyBindings swapped = Bound(kKeyLeftShift, kKeyZ, kKeyA, kKeyS);
  const struct {
    const char* name;
    KeyBindings bindings;
    std::initializer_list<int> pressed;
    // Swapped binds Left Shift to the first player's shot and A to the second player's shot, so
    // pressing those two arrives as the usual Z and S. In shotOnC, Z no longer belongs to any
    // action, so it arrives as kParkedKeyBase plus the shot's slot, a code no action reads.
    // Platform codes at or above kParkedKeyBase are dropped, so they cannot pose as a parked key.
    std::vector<int> seen;   // in rising order of code
  } cases[] = {
      {"the usual keys are themselves", usual, {kKeyZ, kKeyLeftShift, kKeyUp}, {kKeyLeftShift, kKeyZ, kKeyUp}},
      {"a chosen key arrives as its action's key", shotOnC, {kKeyC}, {kKeyZ}},
      {"the key it replaced is parked", shotOnC, {kKeyZ}, {kParkedKeyBase + kBoundFirstShot}},
      {"other keys stay", shotOnC, {kKeyEscape, kKeyEnter, kKeyX}, {kKeyEscape, kKeyEnter, kKeyX}},
      {"two keys exchanged", swapped, {kKeyLeftShift, kKeyA}, {kKeyS, kKeyZ}},
      {"codes the platform never gives are dropped", usual, {kParkedKeyBase, 250}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysSeen(c.bindings, c.pressed), c.seen) << c.name;
  // The screen finds the pressed key again from what the game saw.
  for (int key = 0; key < kParkedKeyBase; ++key) {
    // GameKeyOf and PressedKeyOf undo each other for every key below kParkedKeyBase. That is how a
    // screen can show the physical key behind a translated or parked code.
    EXPECT_EQ(PressedKeyOf(shotOnC, GameKeyOf(shotOnC, key)), key) << key;
    EXPECT_EQ(PressedKeyOf(swapped, GameKeyOf(swapped, key)), key) << key;
  }
}

// BindKey never leaves two actions on one key. Choosing a key already held by another action, of
// either player, hands that action the old key. Movement keys, Enter, Escape, code 0 and parked
// codes are refused: the call returns false and the bindings stay at their defaults. BindingsValid
// must hold after every case.
TEST(KeyBindings, AKeyIsExchangedNeverSharedAndFixedKeysAreRefused) {
  const struct {
    const char* name;
    int bound;
    int key;
    bool taken;
    KeyBindings after;
  } cases[] = {
      {"a free key", kBoundFirstShot, kKeyC, true, Bound(kKeyC, kKeyLeftShift, kKeyS, kKeyA)},
      {"another action's key: it takes the old one", kBoundFirstShot, kKeyLeftShift, true,
       Bound(kKeyLeftShift, kKeyZ, kKeyS, kKeyA)},
      {"across the players", kBoundSecondSkip, kKeyZ, true,
       Bound(kKeyA, kKeyLeftShift, kKeyS, kKeyZ)},
      {"Space may be chosen", kBoundFirstSkip, kKeySpace, true,
       Bound(kKeyZ, kKeySpace, kKeyS, kKeyA)},
      {"a movement key is refused", kBoundFirstShot, kKeyLeft, false, KeyBindings{}},
      {"the other player's movement key too", kBoundFirstShot, kKeyK, false, KeyBindings{}},
      {"Enter is the menus'", kBoundSecondShot, kKeyEnter, false, KeyBindings{}},
      {"Escape is the menus'", kBoundSecondShot, kKeyEscape, false, KeyBindings{}},
      {"a code with no key", kBoundFirstSkip, 0, false, KeyBindings{}},
      {"a parked code", kBoundFirstSkip, kParkedKeyBase, false, KeyBindings{}},
  };
  for (const auto& c : cases) {
    KeyBindings b;
    EXPECT_EQ(BindKey(b, c.bound, c.key), c.taken) << c.name;
    EXPECT_EQ(b, c.after) << c.name;
    EXPECT_TRUE(BindingsValid(b)) << c.name;
  }
}

TEST(KeyBindings, TheWorldReadsAChosenKeyAsTheActionsButton) {
  FrontGame game;
  game.w().presentation.keys = Bound(kKeyC, kKeyLeftShift, kKeyS, kKeyA);
  ProcessState& p = game.w().process;
  game.Frame({kKeyC});
  EXPECT_EQ(CheckAction(game.w(), kFirstPlayer, kActionShot), 1);
  // The hold count is kept under the game's key Z, not under the C that was pressed, so the world
  // only ever sees the usual keys.
  EXPECT_EQ(p.keyHoldCount[kKeyZ], 1);
  EXPECT_EQ(p.keyHoldCount[kKeyC], 0);
  // The idle frame releases C; then the pressed Z arrives parked and fires no shot.
  game.Idle(1);
  game.Frame({kKeyZ});   // the old key no longer fires
  EXPECT_EQ(CheckAction(game.w(), kFirstPlayer, kActionShot), 0);
}

// Page input for screens outside the world also goes through the bindings. C and Tab act, the
// replaced Z and Left Shift do not, and unbound keys such as Up keep their action.
TEST(KeyBindings, TheScreensOutsideTheWorldAnswerTheChosenKeysToo) {
  FrontGame game;
  game.w().presentation.keys = Bound(kKeyC, kKeyTab, kKeyS, kKeyA);
  const struct {
    int key;
    int action;
    bool pressed;
  } cases[] = {{kKeyC, kActionShot, true},   {kKeyZ, kActionShot, false},
               {kKeyTab, kActionSkip, true}, {kKeyLeftShift, kActionSkip, false},
               {kKeyS, kActionShot, true},   {kKeyUp, kActionUp, true}};
  for (const auto& c : cases) {
    PageInput input;
    uint8_t keys[256] = {};
    const int32_t pads[2] = {};
    // The first call with nothing held and the second with the key held make the key a fresh press
    // between the two inputs.
    NextPageInput(input, keys, pads);
    keys[c.key] = 1;
    NextPageInput(input, keys, pads);
    EXPECT_EQ(ActionPressed(game.w(), input, c.action), c.pressed) << c.key;
  }
}

// Opens the key-configuration scene at a given row. edit() returns keysEdit, the working copy the
// screen changes; presentation.keys is left alone until the screen is left by Return.
struct KeyRowGame : FrontGame {
  explicit KeyRowGame(int32_t row) {
    w().process.sceneState = kSceneKeyConfig;
    w().process.keyConfigRow = row;
  }
  const KeyBindings& edit() { return w().presentation.keysEdit; }
};

// Per these cases, rows 0 to 3 are the first player's shot and skip and the second player's shot
// and skip. Row 4 is pause, which stays on Escape, and row 5 is a level row. On a key row, Space
// is bound instead of moving the cursor, while the arrows still move it.
TEST(KeyConfigKeys, APressedKeyBecomesTheRowsKeyWithoutAJoypad) {
  const struct {
    const char* name;
    int32_t row;
    int key;
    KeyBindings after;
    int32_t rowAfter;
  } cases[] = {
      {"C on the first player's shot", 0, kKeyC, Bound(kKeyC, kKeyLeftShift, kKeyS, kKeyA), 0},
      {"Z on the first player's skip: shot takes Left Shift", 1, kKeyZ,
       Bound(kKeyLeftShift, kKeyZ, kKeyS, kKeyA), 1},
      {"Tab on the second player's skip", 3, kKeyTab, Bound(kKeyZ, kKeyLeftShift, kKeyS, kKeyTab), 3},
      {"Space is taken, not a move down", 2, kKeySpace,
       Bound(kKeyZ, kKeyLeftShift, kKeySpace, kKeyA), 2},
      {"the arrows move the cursor", 0, kKeyDown, KeyBindings{}, 1},
      {"the pause row keeps Escape's company: P does nothing", 4, kKeyP, KeyBindings{}, 4},
      {"a level row takes no key", 5, kKeyC, KeyBindings{}, 5},
  };
  for (const auto& c : cases) {
    KeyRowGame game(c.row);
    game.Frame({c.key});
    EXPECT_EQ(game.edit(), c.after) << c.name;
    EXPECT_EQ(game.w().process.keyConfigRow, c.rowAfter) << c.name;
    EXPECT_EQ(game.w().presentation.keys, KeyBindings{}) << c.name << ": applied only on leaving";
  }
}

TEST(KeyConfigKeys, TheKeyReplacedCanBeChosenAgainAndReturnAppliesTheKeys) {
  KeyRowGame game(0);
  game.Frame({kKeyC});
  game.w().process.keyConfigRow = 8;
  // Row 8 is Return. Enter there copies keysEdit into keys and goes back to the main menu.
  game.Frame({kKeyEnter});   // return
  EXPECT_EQ(game.w().process.sceneState, kSceneMainMenu);
  EXPECT_EQ(game.w().presentation.keys.keys[kBoundFirstShot], kKeyC);

  // Z now arrives parked; the screen still knows it as Z.
  game.w().process.sceneState = kSceneKeyConfig;
  game.w().process.keyConfigRow = 1;
  // Z now arrives as a parked code, but the screen recovers Z through PressedKeyOf. Z is free, so
  // row 1 simply takes it in place of Left Shift.
  game.Frame({kKeyZ});
  EXPECT_EQ(game.edit(), Bound(kKeyC, kKeyZ, kKeyS, kKeyA));
}

TEST(KeyConfigKeys, RowsNameTheirKeyAndButtonInEitherLanguage) {
  for (Language language : {Language::kJapanese, Language::kEnglish}) {
    KeyRowGame game(0);
    game.w().presentation.language = language;
    game.w().presentation.keysEdit = Bound(kKeyC, kKeyLeftShift, kKeyS, kKeyTab);
    // Button indexes in the order 1P shot, skip, pause, 2P shot, skip, pause. Per the names below,
    // the number shown is the index minus 3: 4 shows as Button 1, 8 as 5 and 15 as 12. Escape is
    // the pause key and is shown with button 10, as 7.
    const int32_t edit[6] = {4, 8, 10, 15, 6, 2};
    std::copy(edit, edit + 6, game.w().process.keyConfigEdit);
    game.Frame();
    std::vector<std::string> texts;
    for (const DrawCall& call : game.Strings()) texts.push_back(call.text);
    char button5[32];
    std::snprintf(button5, sizeof button5, SayIn(language, MenuText::kKeyButtonNumber), 5);
    const std::vector<std::string> names = {
        "C", "Button 1", "Left Shift", button5, "S", "Button 12", "Tab", "Button 3",
        "Escape", "Button 7"};
    for (size_t k = 0; k < names.size(); ++k) {
      std::string expected = names[k];
      // A "Button" name is rebuilt through each language's own format, so the Japanese run expects
      // its own wording of the same number.
      if (expected.rfind("Button ", 0) == 0) {
        char text[32];
        std::snprintf(text, sizeof text, SayIn(language, MenuText::kKeyButtonNumber),
                      std::stoi(expected.substr(7)));
        expected = text;
      }
      ASSERT_LT(k, texts.size());
      EXPECT_EQ(texts[k], expected) << k;
    }
    EXPECT_EQ(texts.back(), SayIn(language, MenuText::kKeyConfigHelp));
  }
}

// A live run (no script) with key held throughout, recorded.
Replay RecordHolding(const KeyBindings& bindings, int key) {
  // Starts a one-player game with the key held for up to 900 frames, records it, ends and saves
  // the recording, then reads the saved file back. The old file is removed first so that a save
  // that never happened cannot pass by reading a stale recording.
  TestGame game;
  World& world = game.w();
  world.presentation.keys = bindings;
  world.process.launchPending = 1;
  world.process.launchPlayerCount = 1;
  game.p().SetKey(key, true);
  ReplayRecorder recorder;
  const char* path = "live.vrp";
  std::remove(path);
  LoopOptions options;
  options.maxFrames = 900;
  options.recorder = &recorder;
  options.recordPath = path;
  RunMainLoop(world, options);
  recorder.EndNow(world, ReplayEnding::kStopped);
  // Only a finished recorder is saved, so a recording that never finished leaves no file and the
  // read checks below fail.
  if (recorder.finished()) SaveFinishedReplay(recorder, false, path);
  // The timing log is closed and cleared here, after the run has ended and the recording is saved.
  if (world.timingLog != nullptr) std::fclose(world.timingLog);
  world.timingLog = nullptr;
  std::vector<uint8_t> bytes;
  std::string error;
  Replay replay;
  EXPECT_TRUE(ReadWholeFile(path, kReplayMaxBytes, &bytes, &error)) << error;
  EXPECT_TRUE(ParseReplay(bytes.data(), bytes.size(), &replay, &error)) << error;
  return replay;
}

// Holding C with C bound to shot must give the same input bytes and hashes as holding Z with the
// usual keys, because keys are translated before the world and the recorder see them. Playing it
// back without the chosen bindings must finish with no mismatch (mismatchFrame -1) over every
// recorded frame.
TEST(KeyBindings, ARecordingMadeWithChosenKeysIsTheUsualKeysRecordingAndVerifies) {
  DataFolder data;
  const Replay chosen = RecordHolding(Bound(kKeyC, kKeyLeftShift, kKeyS, kKeyA), kKeyC);
  const Replay usual = RecordHolding(KeyBindings{}, kKeyZ);
  EXPECT_GT(chosen.frames, 0);
  EXPECT_EQ(chosen.input, usual.input);
  EXPECT_EQ(chosen.hashes, usual.hashes);
  const PlaybackResult played = PlayBack(chosen);
  EXPECT_TRUE(played.done);
  EXPECT_EQ(played.mismatchFrame, -1);
  EXPECT_EQ(played.frames, chosen.frames);
}

}  // namespace
