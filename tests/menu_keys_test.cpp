// Enter and Escape on the screens of the world, beside the shot and pause
// buttons: what each press does, screen by screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "front/sound.h"
#include "world/world.h"
#include "tests/front_helpers.h"

namespace {

struct Case {
  const char* name;
  std::function<void(ProcessState&)> setUp;   // the screen as it stands
  std::initializer_list<int> keys;            // pressed on the frame checked
  std::function<void(const ProcessState&)> check;
};

// Gives each case a game of its own and a scratch working folder, so the files the save row writes
// in one case cannot make a later case's exists() checks pass. The order is setUp on the game's
// fresh process state, then one frame with all keys held together, then check on the state that
// frame leaves.
void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  ScratchDir dir;   // the key configuration's save row writes its files here
  WorkingDir cwd(dir.path());
  FrontGame game;
  ProcessState& p = game.w().process;
  // setUp runs after FrontGame is built, so it overrides whatever screen the game starts on.
  c.setUp(p);
  game.Frame(c.keys);
  c.check(p);
}

// Puts the main menu past its fade-in, waiting for a choice. The cursor is set to 3 so the Escape
// case can show that the cursor stayed put.
void MenuChoosing(ProcessState& p) {
  p.sceneState = kSceneMainMenu;
  p.menu.phase = kMenuChoosing;
  p.menu.brightness = 255;
  p.menu.counter = 5;
  p.menuCursor = 3;
}

// Opens the key configuration screen on the given row. The cases use row 0 as a button row, 7 as
// save and 8 as return, as their names say.
void KeyConfigAt(ProcessState& p, int32_t row) {
  p.sceneState = kSceneKeyConfig;
  p.keyConfigRow = row;
}

// Marks the first ending as reached so that Enter with the cursor at 0 has something to open.
// viewing is 1 while an ending is shown and 0 on the list, as the cases check.
void EndingsAt(ProcessState& p, int32_t cursor, int32_t viewing) {
  p.sceneState = kSceneSpecialScreen;
  p.endingFlags[0] = 1;
  p.endings.cursor = cursor;
  p.endings.viewing = viewing;
}

TEST(MenuKeys, EnterConfirmsAndEscapeGoesBackOnEveryScreen) {
  const Case cases[] = {
      // The main menu: Enter chooses as shot does; Escape has nothing to go back to.
      {"menu: Enter chooses the item under the cursor", MenuChoosing, {kKeyEnter},
       [](const ProcessState& p) {
         // Enter starts the menu's fade-out and asks for the decide sound exactly once.
         EXPECT_EQ(p.menu.phase, kMenuFadingOut);
         EXPECT_EQ(p.soundRequests[kSoundDecide].requested, 1);
       }},
      {"menu: the keypad's Enter too", MenuChoosing, {kKeyNumpadEnter},
       [](const ProcessState& p) { EXPECT_EQ(p.menu.phase, kMenuFadingOut); }},
      {"menu: Alt+Enter is the window's, not a choice", MenuChoosing, {kKeyLeftAlt, kKeyEnter},
       [](const ProcessState& p) { EXPECT_EQ(p.menu.phase, kMenuChoosing); }},
      {"menu: Escape does nothing", MenuChoosing, {kKeyEscape},
       [](const ProcessState& p) {
         // Escape on the main menu moves nothing: not the phase, not the cursor, not the scene.
         EXPECT_EQ(p.menu.phase, kMenuChoosing);
         EXPECT_EQ(p.menuCursor, 3);
         EXPECT_EQ(p.sceneState, kSceneMainMenu);
       }},
      {"menu: Enter during the fade-in is ignored",
       [](ProcessState& p) { p.sceneState = kSceneMainMenu; }, {kKeyEnter},
       [](const ProcessState& p) { EXPECT_EQ(p.menu.phase, kMenuFadingIn); }},
      {"title: Enter skips to the menu", [](ProcessState& p) { p.sceneState = kSceneTitle; },
       {kKeyEnter}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneMainMenu); }},
      {"title: Escape skips to the menu", [](ProcessState& p) { p.sceneState = kSceneTitle; },
       {kKeyEscape}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneMainMenu); }},
      // Pause: Enter chooses, Escape plays on.
      {"pause: Enter on the title item leaves the run",
       [](ProcessState& p) {
         // The stage pause uses pauseCursors[0] and the boss pause uses pauseCursors[1]. Each case
         // puts the cursor on the title item, so a resume after Escape shows that Escape did not
         // choose that item.
         p.sceneState = kScenePauseStage;
         p.pauseCursors[0] = 1;
       },
       {kKeyEnter}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneRestart); }},
      {"pause: Escape resumes over the title item",
       [](ProcessState& p) {
         p.sceneState = kScenePauseBoss;
         p.pauseCursors[1] = 1;
       },
       {kKeyEscape}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneBossFight); }},
      // Continue: Enter answers; Escape (the pause key) answers nothing.
      {"continue: Enter on yes resumes",
       [](ProcessState& p) {
         p.sceneState = kSceneContinueStage;
         p.continueScreen.counter = 70;
       },
       {kKeyEnter}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneStagePlay); }},
      {"continue: Enter on no leaves for the title",
       [](ProcessState& p) {
         // Cursor 1 is the item the case name calls no. The Enter-on-yes case leaves the cursor at
         // its starting value.
         p.sceneState = kSceneContinueBoss;
         p.continueScreen.counter = 70;
         p.continueScreen.cursor = 1;
       },
       {kKeyEnter}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneRestart); }},
      {"continue: Escape does not answer",
       [](ProcessState& p) {
         // This is the setup of the Enter-on-no case, pressed with Escape instead. The scene must
         // stay and leaving must stay 0, so no exit has begun.
         p.sceneState = kSceneContinueStage;
         p.continueScreen.counter = 70;
         p.continueScreen.cursor = 1;
       },
       {kKeyEscape},
       [](const ProcessState& p) {
         EXPECT_EQ(p.sceneState, kSceneContinueStage);
         EXPECT_EQ(p.continueScreen.leaving, 0);
       }},
      // The pictures that end a run ask nothing: either key leaves them.
      {"game over: Enter leaves", [](ProcessState& p) { p.sceneState = kSceneGameOver; },
       {kKeyEnter}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneRestart); }},
      {"game over: Escape leaves", [](ProcessState& p) { p.sceneState = kSceneGameOver; },
       {kKeyEscape}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneRestart); }},
      {"closing picture: Enter leaves", [](ProcessState& p) { p.sceneState = kSceneTrialEnd; },
       {kKeyEnter}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneRestart); }},
      // Endings: Enter opens and chooses, Escape closes a view or leaves the list.
      {"endings: Enter opens a reached ending", [](ProcessState& p) { EndingsAt(p, 0, 0); },
       {kKeyEnter}, [](const ProcessState& p) { EXPECT_EQ(p.endings.viewing, 1); }},
      {"endings: Enter on return leaves", [](ProcessState& p) { EndingsAt(p, 3, 0); },
       {kKeyEnter}, [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneMainMenu); }},
      {"endings: Escape closes a view and stays", [](ProcessState& p) { EndingsAt(p, 0, 1); },
       {kKeyEscape},
       [](const ProcessState& p) {
         // With an ending open, Escape closes only the view and keeps the endings list on screen.
         EXPECT_EQ(p.endings.viewing, 0);
         EXPECT_EQ(p.sceneState, kSceneSpecialScreen);
       }},
      {"endings: Escape on the list leaves from any row, opening nothing",
       [](ProcessState& p) { EndingsAt(p, 0, 0); }, {kKeyEscape, kKeyEnter},
       [](const ProcessState& p) {
         // Escape and Enter are held on the same frame. Leaving wins: viewing stays 0 and the
         // cursor stays at 0, so Enter opened nothing.
         EXPECT_EQ(p.sceneState, kSceneMainMenu);
         EXPECT_EQ(p.endings.viewing, 0);
         EXPECT_EQ(p.endings.cursor, 0);
       }},
      // Key configuration: Escape leaves from any row keeping the changes, as
      // return does; Enter works the rows that shot works.
      {"key configuration: Escape on a button row leaves with the buttons applied",
       [](ProcessState& p) {
         // The edit buffer for row 0 holds 9. After Escape, the first player's shot button is 9,
         // yet config.cfg does not exist. So Escape on a button row applies the change without
         // saving it.
         KeyConfigAt(p, 0);
         p.keyConfigEdit[0] = 9;
       },
       {kKeyEscape},
       [](const ProcessState& p) {
         EXPECT_EQ(p.sceneState, kSceneMainMenu);
         EXPECT_EQ(p.keyConfigRow, 0);
         EXPECT_EQ(p.buttonMap[kFirstPlayer][kActionShot], 9);
         EXPECT_FALSE(std::filesystem::exists("dat/config/config.cfg"));
       }},
      {"key configuration: Escape on save saves (it is the pause key) and leaves",
       [](ProcessState& p) {
         // Creates dat/config inside the scratch folder so the save row has somewhere to write.
         // The check expects both config.cfg and keys.cfg.
         std::filesystem::create_directories("dat/config");
         KeyConfigAt(p, 7);
       },
       {kKeyEscape},
       [](const ProcessState& p) {
         EXPECT_EQ(p.sceneState, kSceneMainMenu);
         EXPECT_TRUE(std::filesystem::exists("dat/config/config.cfg"));
         EXPECT_TRUE(std::filesystem::exists("dat/config/keys.cfg"));
       }},
      {"key configuration: Enter on save saves and stays",
       [](ProcessState& p) {
         // Enter on save writes keys.cfg but, unlike Escape, leaves the screen open.
         std::filesystem::create_directories("dat/config");
         KeyConfigAt(p, 7);
       },
       {kKeyEnter},
       [](const ProcessState& p) {
         EXPECT_EQ(p.sceneState, kSceneKeyConfig);
         EXPECT_TRUE(std::filesystem::exists("dat/config/keys.cfg"));
       }},
      {"key configuration: Enter on return leaves",
       [](ProcessState& p) { KeyConfigAt(p, 8); }, {kKeyEnter},
       [](const ProcessState& p) { EXPECT_EQ(p.sceneState, kSceneMainMenu); }},
      {"key configuration: Enter on a button row changes nothing",
       [](ProcessState& p) { KeyConfigAt(p, 0); }, {kKeyEnter},
       [](const ProcessState& p) {
         EXPECT_EQ(p.sceneState, kSceneKeyConfig);
         EXPECT_EQ(p.keyConfigRow, 0);
       }},
  };
  for (const Case& c : cases) Check(c);
}

// One game plays both frames, so the second frame sees the key as still held from the first. The
// first press leaves the game-over picture. The scene is then put back and its counter set to 10.
// On the second frame no leave happens, and the counter going from 10 to 11 shows the screen still
// ran its frame.
TEST(MenuKeys, AHeldEnterOrEscapeIsNoNewPress) {
  for (int key : {kKeyEnter, kKeyEscape}) {
    FrontGame game;
    ProcessState& p = game.w().process;
    p.sceneState = kSceneGameOver;
    game.Frame({key});
    // Needed because the first frame's press has already left the game-over screen.
    p.sceneState = kSceneGameOver;
    p.gameOver.counter = 10;
    game.Frame({key});   // still held from the frame before
    EXPECT_EQ(p.sceneState, kSceneGameOver) << key;
    EXPECT_EQ(p.gameOver.counter, 11) << key;
  }
}

}  // namespace
