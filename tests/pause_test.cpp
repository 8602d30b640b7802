// The pause menu and the continue question.
#include <gtest/gtest.h>

#include "world/world.h"
#include "front/continue_screen.h"
#include "front/pause.h"
#include "front/sound.h"
#include "tests/front_helpers.h"

namespace {

// ---- Pause ----

TEST(Pause, OnlyAFreshPressOfTheFirstPlayersPauseEntersWithOneCapture) {
  // Entering needs the first player's pause key on its first held frame; the screen is captured
  // once, and later pauses reuse that capture, the boss fight's included.
  FrontGame game;
  ProcessState& p = game.w().process;
  p.sceneState = kSceneStagePlay;
  // Q is the second player's pause key.
  game.Frame({kKeyQ});   // the second player's pause does nothing during play
  CheckPause(game.w(), kScenePauseStage);
  EXPECT_EQ(p.sceneState, kSceneStagePlay);

  game.Frame({kKeyEscape});
  p.sceneState = kSceneStagePlay;
  CheckPause(game.w(), kScenePauseStage);
  EXPECT_EQ(p.sceneState, kScenePauseStage);
  // A positive handle shows that a capture was taken.
  int32_t capture = p.pauseCapture;
  EXPECT_GT(capture, 0);

  // Held: no second entry. Pressed again later: the same image is reused.
  p.sceneState = kSceneBossFight;
  game.Frame({kKeyEscape});
  CheckPause(game.w(), kScenePauseBoss);
  EXPECT_EQ(p.sceneState, kSceneBossFight);
  // An idle frame releases the key, so the next press is fresh.
  game.Frame();
  game.Frame({kKeyEscape});
  p.sceneState = kSceneBossFight;
  CheckPause(game.w(), kScenePauseBoss);
  EXPECT_EQ(p.sceneState, kScenePauseBoss);
  EXPECT_EQ(p.pauseCapture, capture);
}

// A pause shown for one frame with its cursor at `cursor`, nothing held.
void EnterPause(FrontGame& game, SceneStateNumber pauseState, int32_t cursor) {
  ProcessState& p = game.w().process;
  p.sceneState = pauseState;
  // The stage pause and the boss pause keep separate cursors, at index 0 and 1.
  p.pauseCursors[pauseState == kScenePauseBoss ? 1 : 0] = cursor;
  game.Frame();
}

// Two items with wrap-around; both players' up and down count together, so up and down cancel
// whether they come from one player or from two.
TEST(Pause, CursorRules) {
  struct Case {
    const char* name;
    int32_t from;
    std::initializer_list<int> keys;
    int32_t to;
  };
  const Case cases[] = {
      {"down", 0, {kKeyDown}, 1},
      {"down from the last wraps", 1, {kKeyDown}, 0},
      {"up from the first wraps", 0, {kKeyUp}, 1},
      {"up", 1, {kKeyUp}, 0},
      {"up and down cancel out", 0, {kKeyUp, kKeyDown}, 0},
      {"the second player moves it", 0, {kKeyK}, 1},
      {"one player up, the other down", 1, {kKeyUp, kKeyK}, 1},
  };
  for (const Case& c : cases) {
    FrontGame game;
    EnterPause(game, kScenePauseStage, c.from);
    game.Frame(c.keys);
    EXPECT_EQ(game.w().process.pauseCursors[0], c.to) << c.name;
    EXPECT_FALSE(game.Requested(kSoundCursor)) << c.name;   // the pause plays no sounds
  }
}

// Shot picks the item under the cursor: item 0 returns to the scene that was paused, and item 1
// goes to kSceneRestart with the cursor set back to 0; the first player's pause resumes whatever
// the cursor and wins over shot, while the second player's pause does nothing.
TEST(Pause, Choices) {
  struct Case {
    const char* name;
    SceneStateNumber pauseState;
    int32_t cursor;
    std::initializer_list<int> keys;
    SceneStateNumber scene;
    int32_t cursorAfter;
  };
  const Case cases[] = {
      {"back to the stage", kScenePauseStage, 0, {kKeyZ}, kSceneStagePlay, 0},
      {"back to the boss fight", kScenePauseBoss, 0, {kKeyZ}, kSceneBossFight, 0},
      {"to the title", kScenePauseStage, 1, {kKeyZ}, kSceneRestart, 0},
      {"the second player chooses", kScenePauseBoss, 1, {kKeyS}, kSceneRestart, 0},
      {"pause and shot on the title item resumes", kScenePauseStage, 1, {kKeyZ, kKeyEscape},
       kSceneStagePlay, 0},
      {"pause resumes and keeps the cursor", kScenePauseBoss, 1, {kKeyEscape}, kSceneBossFight, 1},
      {"the second player's pause does not resume", kScenePauseStage, 1, {kKeyQ},
       kScenePauseStage, 1},
  };
  for (const Case& c : cases) {
    FrontGame game;
    EnterPause(game, c.pauseState, c.cursor);
    game.Frame(c.keys);
    ProcessState& p = game.w().process;
    EXPECT_EQ(p.sceneState, c.scene) << c.name;
    EXPECT_EQ(p.pauseCursors[c.pauseState == kScenePauseBoss ? 1 : 0], c.cursorAfter) << c.name;
  }
}

TEST(Pause, TheCapturedFrameIsShownDimmedUnderACentredMenu) {
  FrontGame game;
  ProcessState& p = game.w().process;
  // A capture is made by hand, and the first draw must use that handle as the backdrop at full
  // brightness.
  p.pauseCapture = game.p().CaptureScreen(0);
  EnterPause(game, kScenePauseStage, 1);
  const auto& draws = game.p().draws();
  ASSERT_GE(draws.size(), 6u);
  EXPECT_EQ(draws[0].op, DrawOp::kImage);
  EXPECT_EQ(draws[0].handle, p.pauseCapture);
  EXPECT_EQ(draws[0].x, 0);
  EXPECT_EQ(draws[0].brightR, 255);

  EXPECT_EQ(draws[1].op, DrawOp::kBox);
  EXPECT_EQ(draws[1].blendMode, kBlendAlpha);
  // A black box at blend amount 80 over the whole 640 × 480 screen dims the capture.
  EXPECT_EQ(draws[1].blendAmount, 80);
  EXPECT_EQ(draws[1].color, MakeColor(0, 0, 0));
  EXPECT_EQ((std::vector<int>{draws[1].box[0], draws[1].box[1], draws[1].box[2], draws[1].box[3]}),
            (std::vector<int>{0, 0, 640, 480}));

  const AssetHandles& a = p.assets;
  EXPECT_EQ(draws[2].text, "一時停止");
  EXPECT_EQ(draws[2].handle, a.heavyFont);
  // Text is centred on x 320 by taking away half its width in the font it is drawn with.
  EXPECT_EQ(draws[2].x, 320 - game.Width("一時停止", a.heavyFont) / 2);
  EXPECT_EQ(draws[2].y, 160);
  EXPECT_EQ(draws[2].blendMode, kBlendNone);

  int widest = std::max(game.Width("ゲームに戻る", a.heavyFont),
                        game.Width("タイトルへ戻る", a.heavyFont));
  // The highlight box spans the wider item plus 10 pixels on each side; with the cursor on item 1
  // it covers y 240 to 270, under the second item drawn at y 240.
  int x0 = 320 - widest / 2;
  EXPECT_EQ(draws[3].op, DrawOp::kBox);
  EXPECT_EQ(draws[3].color, a.red);
  EXPECT_EQ(draws[3].blendAmount, 100);
  EXPECT_EQ((std::vector<int>{draws[3].box[0], draws[3].box[1], draws[3].box[2], draws[3].box[3]}),
            (std::vector<int>{x0 - 10, 240, x0 + widest + 10, 270}));

  const char* items[] = {"ゲームに戻る", "タイトルへ戻る"};
  for (int i = 0; i < 2; ++i) {
    const DrawCall& item = draws[4 + static_cast<size_t>(i)];
    EXPECT_EQ(item.text, items[i]);
    EXPECT_EQ(item.handle, a.mediumFont);
    EXPECT_EQ(item.x, 320 - game.Width(items[i], a.mediumFont) / 2);
    EXPECT_EQ(item.y, 210 + 30 * i);
    EXPECT_EQ(item.blendMode, kBlendNone);
  }
}

// ---- Continue ----

struct ContinueGame : FrontGame {
  // Starts in the stage continue scene with the given counter and cursor; counter 0 is a screen
  // just opened.
  explicit ContinueGame(int32_t counter = 0, int32_t cursor = 0) {
    ProcessState& p = w().process;
    p.sceneState = kSceneContinueStage;
    p.continueScreen.counter = counter;
    p.continueScreen.cursor = cursor;
  }
};

// Only the first player moves this cursor, and when up and down are both held, down wins, unlike
// the pause where they cancel.
TEST(Continue, CursorRulesFollowOnlyTheFirstPlayer) {
  struct Case {
    const char* name;
    int32_t from;
    std::initializer_list<int> keys;
    int32_t to;
  };
  const Case cases[] = {
      {"down to no", 0, {kKeyDown}, 1},
      {"down from no wraps to yes", 1, {kKeyDown}, 0},
      {"up from yes wraps to no", 0, {kKeyUp}, 1},
      {"down wins over up", 0, {kKeyUp, kKeyDown}, 1},
      {"the second player's down is ignored", 0, {kKeyK}, 0},
  };
  for (const Case& c : cases) {
    ContinueGame game(100, c.from);
    game.Frame(c.keys);
    EXPECT_EQ(game.w().process.continueScreen.cursor, c.to) << c.name;
  }
}

// At counter 0 the cursor is forced back to yes whatever it held, and the frame counts up to 1.
TEST(Continue, AFreshScreenStartsOnYes) {
  ContinueGame game(0, 1);
  game.Frame();
  EXPECT_EQ(game.w().process.continueScreen.cursor, 0);
  EXPECT_EQ(game.w().process.continueScreen.counter, 1);
}

// Yes returns to the scene the question came from, and the counter is not reset but counts on from
// 20 to 21.
TEST(Continue, YesResumesAndKeepsCountingFromWhereItWas) {
  for (SceneStateNumber scene : {kSceneContinueStage, kSceneContinueBoss}) {
    ContinueGame game(20, 0);
    game.w().process.sceneState = scene;
    game.Frame({kKeyZ});
    const ProcessState& p = game.w().process;
    EXPECT_EQ(p.sceneState, scene == kSceneContinueStage ? kSceneStagePlay : kSceneBossFight);
    EXPECT_EQ(p.continueScreen.counter, 21);
    EXPECT_EQ(p.continueScreen.cursor, 0);
  }
}

// At counter 64 a no leaves on that same frame: the scene restarts, the counter goes back to 0 and
// effect 6 gets a stop call.
TEST(Continue, NoAfter64FramesLeavesAtOnceAndSilencesTheEffects) {
  ScratchDir dir;
  ContinueGame game(64, 1);
  // A loaded silent sound gives effect 6 a real handle to look for among the stop calls.
  std::string wav = dir.Write("e.wav", SilentWav(200));
  game.w().process.assets.soundEffects[6] = game.p().LoadSound(wav.c_str());
  game.p().ClearRecords();
  game.Frame({kKeyZ});
  const ProcessState& p = game.w().process;
  EXPECT_EQ(p.sceneState, kSceneRestart);
  EXPECT_EQ(p.continueScreen.counter, 0);
  bool stopped = false;
  for (const SoundCall& call : game.p().soundCalls()) {
    stopped |= call.op == SoundOp::kStop && call.handle == p.assets.soundEffects[6];
  }
  EXPECT_TRUE(stopped);
}

TEST(Continue, AnEarlyNoWaitsUntilTheScreenMayBeLeft) {
  ContinueGame game;
  ProcessState& p = game.w().process;
  game.Idle(10);
  game.Frame({kKeyDown});
  game.Frame({kKeyZ});          // counter 11: too early to leave
  EXPECT_EQ(p.sceneState, kSceneContinueStage);
  // Counts frames until the scene leaves; 100 only caps a loop that would otherwise never end.
  int frames = 0;
  while (p.sceneState == kSceneContinueStage && frames < 100) {
    // Shot and up alternate, and neither the answer nor the marker may change once no was given.
    game.Frame({frames % 2 ? kKeyUp : kKeyZ});   // later input changes nothing
    ++frames;
    // The marker stays on the answer given, never on a third row.
    const auto& draws = game.p().draws();
    for (const DrawCall& call : draws) {
      if (call.op == DrawOp::kBox && p.sceneState == kSceneContinueStage) {
        EXPECT_EQ(call.box[1], 172);
      }
    }
  }
  EXPECT_EQ(p.sceneState, kSceneRestart);
  EXPECT_EQ(frames, 64 - 12 + 1);   // the frame that starts at 64 leaves
  EXPECT_EQ(p.continueScreen.counter, 0);
  EXPECT_EQ(p.continueScreen.leaving, 0);
}

// Four strings in order, all centred on 320; yes and no are drawn in the medium font but centred
// by their small-font width, and the count shown is one more than continues, so 2 gives 3.
TEST(Continue, TextsAndMarker) {
  ContinueGame game(100, 1);
  game.w().run.players[0].continues = 2;
  game.w().run.players[1].continues = 7;   // never shown
  game.Frame();
  const AssetHandles& a = game.w().process.assets;
  std::vector<DrawCall> strings = game.Strings();
  ASSERT_EQ(strings.size(), 4u);
  struct Expect {
    const char* text;
    int y;
    int32_t drawFont;
    int32_t measureFont;
  };
  const Expect expected[] = {
      {"コンティニューしますか？", 100, a.mediumFont, a.mediumFont},
      {"はい", 140, a.mediumFont, a.smallFont},
      {"いいえ", 172, a.mediumFont, a.smallFont},
      {"残り3回コンティニューできます", 200, a.smallFont, a.smallFont},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(strings[i].text, expected[i].text);
    EXPECT_EQ(strings[i].y, expected[i].y) << expected[i].text;
    EXPECT_EQ(strings[i].handle, expected[i].drawFont) << expected[i].text;
    EXPECT_EQ(strings[i].x, 320 - game.Width(expected[i].text, expected[i].measureFont) / 2)
        << expected[i].text;
  }
  // The last box drawn is taken as the marker.
  const DrawCall* marker = nullptr;
  for (const DrawCall& call : game.p().draws()) {
    if (call.op == DrawOp::kBox) marker = &call;
  }
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->color, a.green);
  EXPECT_EQ(marker->blendAmount, 80);
  // A 16-pixel square at x 75 and y 172, the row of no, for cursor 1.
  EXPECT_EQ((std::vector<int>{marker->box[0], marker->box[1], marker->box[2], marker->box[3]}),
            (std::vector<int>{75, 172, 91, 188}));
}

}  // namespace
