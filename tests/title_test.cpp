// The title splash, the main menu and the screens that share the splash's fade
// (game over, closing image).
#include <gtest/gtest.h>

#include "world/random.h"
#include "world/world.h"
#include "front/sound.h"
#include "tests/front_helpers.h"

namespace {

// The splash's brightness after the step of each frame, as the fade rule gives it.
int ExpectedSplashBrightness(int frame) {
  // Fades in by 2 a frame (frame 0 gives 2, frame 127 gives 256), holds 255 for frames 128 to 299,
  // and fades out by 2 (frame 300 gives 253, frame 426 gives 1). It then stays at 1 until the
  // scene leaves.
  if (frame < 128) return 2 * (frame + 1);
  if (frame < 300) return 255;
  if (frame < 427) return 255 - 2 * (frame - 299);
  return 1;
}

// The member pointer picks each scene's own FadeScreen from ProcessState, so one loop checks all
// three screens against the same brightness rule.
TEST(FadeScreens, FadeInHoldFadeOutThenLeaveAtFrame600) {
  struct Case {
    SceneStateNumber scene;
    SceneStateNumber leadsTo;
    FadeScreen ProcessState::*screen;
  };
  const Case cases[] = {
      {kSceneTitle, kSceneMainMenu, &ProcessState::splash},
      {kSceneGameOver, kSceneRestart, &ProcessState::gameOver},
      {kSceneTrialEnd, kSceneRestart, &ProcessState::closing},
  };
  for (const Case& c : cases) {
    FrontGame game;
    ProcessState& p = game.w().process;
    // The scene is set directly, so the first Frame call is the screen's frame 0.
    p.sceneState = c.scene;
    for (int frame = 0; frame < 600; ++frame) {
      game.Frame();
      ASSERT_EQ((p.*c.screen).brightness, ExpectedSplashBrightness(frame))
          << "scene " << c.scene << " frame " << frame;
      ASSERT_EQ(p.sceneState, c.scene);
    }
    // The library caps the brightness at 255.
    EXPECT_EQ(game.p().draws().back().brightR, 1);
    // Frame 600 is the first that leaves. The screen's counter and brightness are back at 0, so a
    // later visit starts its fade from the beginning.
    game.Frame();
    EXPECT_EQ(p.sceneState, c.leadsTo) << "scene " << c.scene;
    EXPECT_EQ((p.*c.screen).counter, 0);
    EXPECT_EQ((p.*c.screen).brightness, 0);
  }
}

// Z is taken here as the first player's shot and S as the second's. The splash leaves on either,
// while game over and closing leave only on Z.
TEST(FadeScreens, WhichShotLeavesEarly) {
  struct Case {
    const char* name;
    SceneStateNumber scene;
    int key;
    bool leaves;
  };
  const Case cases[] = {
      {"splash, first player", kSceneTitle, kKeyZ, true},
      {"splash, second player", kSceneTitle, kKeyS, true},
      {"game over, first player", kSceneGameOver, kKeyZ, true},
      {"game over ignores the second player", kSceneGameOver, kKeyS, false},
      {"closing, first player", kSceneTrialEnd, kKeyZ, true},
      {"closing ignores the second player", kSceneTrialEnd, kKeyS, false},
  };
  for (const Case& c : cases) {
    FrontGame game;
    ProcessState& p = game.w().process;
    p.sceneState = c.scene;
    // Ten frames with no keys come first, so the shot in the next frame is a fresh press made
    // during the fade-in.
    game.Idle(10);
    game.Frame({c.key});
    EXPECT_EQ(p.sceneState != c.scene, c.leaves) << c.name;
  }
}

TEST(Splash, ShotOnTheFirstFrameGoesToTheMenuInTheDark) {
  FrontGame game;
  ProcessState& p = game.w().process;
  p.sceneState = kSceneTitle;
  game.Frame({kKeyZ});
  EXPECT_EQ(p.sceneState, kSceneMainMenu);
  // A shot on the very first frame leaves at once, and that frame is drawn at brightness 0 rather
  // than the 2 the fade rule would give.
  EXPECT_EQ(game.p().draws().back().brightR, 0);
}

TEST(Splash, AHeldShotDoesNotLeave) {
  FrontGame game;
  ProcessState& p = game.w().process;
  p.sceneState = kSceneTitle;
  // The first press leaves for the menu. Putting the scene back to the splash then checks that Z,
  // still held for 20 more frames, is not taken as a new press.
  game.Frame({kKeyZ});
  p.sceneState = kSceneTitle;
  for (int i = 0; i < 20; ++i) game.Frame({kKeyZ});
  EXPECT_EQ(p.sceneState, kSceneTitle);
}

// ---- Main menu ----

// A menu that has finished its fade-in and waits for a choice.
void ReachChoosing(FrontGame& game) {
  game.w().process.sceneState = kSceneMainMenu;
  // At most 64 frames, the length of a first fade-in, stopping as soon as the phase leaves
  // fading-in.
  for (int i = 0; i < 64 && game.w().process.menu.phase == kMenuFadingIn; ++i) game.Frame();
  ASSERT_EQ(game.w().process.menu.phase, kMenuChoosing);
}

TEST(Menu, FadesInOver64FramesFirstAnd63Later) {
  FrontGame game;
  ProcessState& p = game.w().process;
  p.sceneState = kSceneMainMenu;
  for (int frame = 0; frame < 63; ++frame) {
    game.Frame();
    // From counter 0 the brightness rises by 4 a frame, from 4 at frame 0 to 252 at frame 62. The
    // 64th frame sets 255, switches to choosing and leaves the counter at 1.
    ASSERT_EQ(p.menu.brightness, 4 * (frame + 1));
    ASSERT_EQ(p.menu.phase, kMenuFadingIn);
  }
  game.Frame();
  EXPECT_EQ(p.menu.phase, kMenuChoosing);
  EXPECT_EQ(p.menu.brightness, 255);
  EXPECT_EQ(p.menu.counter, 1);

  // Back from a sub-screen the counter starts at 1.
  p.menu = MenuScreen{1, 0, kMenuFadingIn};
  // Starting at counter 1, the ramp is one step shorter: 62 frames give 4 × 62 = 248, and the 63rd
  // frame reaches choosing.
  for (int frame = 0; frame < 62; ++frame) game.Frame();
  EXPECT_EQ(p.menu.phase, kMenuFadingIn);
  EXPECT_EQ(p.menu.brightness, 248);
  game.Frame();
  EXPECT_EQ(p.menu.phase, kMenuChoosing);
}

TEST(Menu, FadesOutOver63FramesThenActs) {
  FrontGame game;
  ProcessState& p = game.w().process;
  ReachChoosing(game);
  // Cursor 4 is the key configuration item.
  p.menuCursor = 4;
  game.Frame({kKeyZ});
  EXPECT_TRUE(game.Requested(kSoundDecide));
  EXPECT_EQ(p.menu.phase, kMenuFadingOut);
  std::vector<int> drawn;
  // The size limit ends the loop if the scene never changes. Otherwise it gathers one brightness
  // for each fade-out frame, taken from that frame's first draw.
  while (p.sceneState == kSceneMainMenu && drawn.size() < 100) {
    game.Frame();
    drawn.push_back(game.p().draws().front().brightR);
  }
  ASSERT_EQ(drawn.size(), 63u);
  EXPECT_EQ(drawn.front(), 255);
  // 63 frames step down by 4 from 255, so the last drawn value is 255 − 4 × 62 = 7.
  EXPECT_EQ(drawn.back(), 7);   // the fade has reached 3 when the choice acts
  EXPECT_EQ(p.sceneState, kSceneKeyConfig);
  // Once the choice acts, the cursor goes back to 0 and the menu is rearmed for a fade-in from
  // counter 1.
  EXPECT_EQ(p.menuCursor, 0);
  EXPECT_EQ(p.menu.phase, kMenuFadingIn);
  EXPECT_EQ(p.menu.counter, 1);
  EXPECT_EQ(p.menu.brightness, 0);
}

TEST(Menu, CursorRules) {
  struct Case {
    const char* name;
    int32_t unlocked;
    int32_t from;
    std::initializer_list<int> keys;
    int32_t to;
  };
  const Case cases[] = {
      {"down skips the hidden extra item", 0, 1, {kKeyDown}, 3},
      {"up skips the hidden extra item", 0, 3, {kKeyUp}, 1},
      {"down reaches the shown extra item", 1, 1, {kKeyDown}, 2},
      {"up reaches the shown extra item", 1, 3, {kKeyUp}, 2},
      {"up from the top wraps to quit", 0, 0, {kKeyUp}, 5},
      {"down from quit wraps to the top", 0, 5, {kKeyDown}, 0},
      {"up wins over down", 0, 2, {kKeyUp, kKeyDown}, 1},
      {"the second player moves it too", 0, 0, {kKeyK}, 1},
      {"the second player's up", 0, 4, {kKeyI}, 3},
      {"no key, no move", 0, 4, {}, 4},
  };
  for (const Case& c : cases) {
    FrontGame game;
    ProcessState& p = game.w().process;
    p.extraUnlocked = c.unlocked;
    ReachChoosing(game);
    p.menuCursor = c.from;
    game.Frame(c.keys);
    EXPECT_EQ(p.menuCursor, c.to) << c.name;
    // The cursor sound is requested only when the cursor actually moved.
    EXPECT_EQ(game.Requested(kSoundCursor), c.from != c.to) << c.name;
  }
}

TEST(Menu, CursorAndShotAreIgnoredWhileFading) {
  FrontGame game;
  ProcessState& p = game.w().process;
  p.sceneState = kSceneMainMenu;
  game.Frame();
  // Down on frame 2 and Z on frame 4 both fall inside the fade-in, and neither moves the cursor,
  // ends the fade nor plays the decide sound.
  game.Frame({kKeyDown});
  game.Frame();
  game.Frame({kKeyZ});
  EXPECT_EQ(p.menuCursor, 0);
  EXPECT_EQ(p.menu.phase, kMenuFadingIn);
  EXPECT_FALSE(game.Requested(kSoundDecide));
}

TEST(Menu, EachItemDoesItsAction) {
  struct Case {
    int32_t item;
    SceneStateNumber scene;
    int32_t playerCount;
    int32_t stageIndex;
  };
  const Case cases[] = {
      {0, kSceneStartRun, 1, 0},
      {1, kSceneStartRun, 2, 0},
      {2, kSceneStartRun, 2, 6},
      {3, kSceneSpecialScreen, 9, 0},
      {4, kSceneKeyConfig, 9, 0},
      {5, kSceneQuit, 9, 0},
  };
  for (const Case& c : cases) {
    FrontGame game;
    ProcessState& p = game.w().process;
    p.extraUnlocked = 1;
    // 9 is set so that items which keep it show they left the player count alone.
    p.playerCount = 9;
    ReachChoosing(game);
    p.menuCursor = c.item;
    game.Frame({kKeyZ});
    // Z starts the fade-out and 63 more frames bring it to the point where the choice acts. Items
    // 0 to 2 start a run with 1, 2 and 2 players, and item 2 starts at stage index 6.
    for (int i = 0; i < 63; ++i) game.Frame();
    EXPECT_EQ(p.sceneState, c.scene) << "item " << c.item;
    EXPECT_EQ(p.playerCount, c.playerCount) << "item " << c.item;
    EXPECT_EQ(p.stageIndex, c.stageIndex) << "item " << c.item;
  }
}

TEST(Menu, ItemsAreCentredOn460AndTheExtraOneShowsOnlyWhenUnlocked) {
  ScratchDir dir;
  for (int unlocked : {0, 1}) {
    FrontGame game;
    ProcessState& p = game.w().process;
    // Each scratch PNG header has a chosen width, so the drawn x shows the centring. Image 0 is
    // 640 wide and image 1 is the cursor.
    const int widths[8] = {640, 40, 101, 120, 77, 90, 133, 60};
    for (int i = 0; i < 8; ++i) {
      std::string path = dir.Write("t0" + std::to_string(i + 1) + ".png", PngHeader(widths[i], 24));
      p.assets.menuImages[i] = game.p().LoadImage(path.c_str());
    }
    p.extraUnlocked = unlocked;
    ReachChoosing(game);
    game.Frame();
    struct Item {
      int image;
      int y;
    };
    // Rows are 30 pixels apart from y 260, and image 6 is the extra item. Each x is 460 − width /
    // 2: image 2, 101 wide, gives 460 − 50 = 410.
    const Item items[] = {{2, 260}, {3, 290}, {6, 320}, {5, 350}, {4, 380}, {7, 410}};
    for (const Item& item : items) {
      const DrawCall* call = game.ImageDraw(p.assets.menuImages[item.image]);
      // When the extra item is locked its image is not drawn at all, and the rows below keep their
      // y.
      if (item.image == 6 && unlocked == 0) {
        EXPECT_EQ(call, nullptr);
        continue;
      }
      ASSERT_NE(call, nullptr) << "image " << item.image;
      EXPECT_EQ(call->x, 460 - widths[item.image] / 2) << "image " << item.image;
      EXPECT_EQ(call->y, item.y) << "image " << item.image;
    }
    const DrawCall* cursor = game.ImageDraw(p.assets.menuImages[1]);
    ASSERT_NE(cursor, nullptr);
    // The cursor for item 0 is drawn at the left edge on the first row.
    EXPECT_EQ(cursor->x, 0);
    EXPECT_EQ(cursor->y, 260);
  }
}

TEST(Menu, DrawsOneRandomNumberAFrame) {
  FrontGame shown;
  FrontGame control;
  SeedRandom(shown.w(), 77);
  SeedRandom(control.w(), 77);
  shown.w().process.sceneState = kSceneMainMenu;
  // One menu frame on the shown game and one GetRand on the control must leave both sequences at
  // the same place. The next draws then match only if the menu frame took exactly one number.
  shown.Frame();
  GetRand(control.w(), 10);
  EXPECT_EQ(GetRand(shown.w(), 1000000), GetRand(control.w(), 1000000));
}

TEST(Menu, ABadCursorIsReportedAndTheMenuStartsOver) {
  FrontGame game;
  ProcessState& p = game.w().process;
  ReachChoosing(game);
  game.Frame({kKeyZ});
  // The cursor is changed after the fade-out has started, so the value 9, which matches no item,
  // is what the choice acts on.
  p.menuCursor = 9;
  for (int i = 0; i < 63; ++i) game.Frame();
  EXPECT_EQ(p.sceneState, kSceneMainMenu);
  ASSERT_EQ(game.p().debugLines().size(), 1u);
  // One debug line with this exact text is written. The menu then stays where it is, with the
  // cursor reset and a new fade-in.
  EXPECT_EQ(game.p().debugLines()[0], "不明なメニューが選択されました\n");
  EXPECT_EQ(p.menuCursor, 0);
  EXPECT_EQ(p.menu.phase, kMenuFadingIn);
}

}  // namespace

// A picture with words comes in each language: the screens draw the English one
// when English is chosen, and the Japanese when it is chosen or the English
// picture is missing.
namespace {

// A handle slot of the pictures: a whole field, or one element of an array field.
using Slot = int32_t& (*)(AssetHandles&);
// Turns a member pointer into a plain function that returns a reference to that handle, so it fits
// a Slot.
template <int32_t AssetHandles::*field>
int32_t& Field(AssetHandles& a) {
  return a.*field;
}
// The same for one element of an array field. The auto parameter leaves the array's type
// unspelled.
template <auto field, int index>
int32_t& Element(AssetHandles& a) {
  return (a.*field)[index];
}

// For each case and screen, the Japanese slot gets handle 801 and the English slot 802, or −1 when
// English is not loaded. After one frame, exactly one of the two must be drawn, and 802 only when
// English is chosen and loaded.
TEST(WordedPictures, EachScreenDrawsThePictureOfItsLanguage) {
  const Language kJa = Language::kJapanese, kEn = Language::kEnglish;
  const struct {
    Language language;
    bool englishLoaded;
    bool englishDrawn;
  } cases[] = {{kJa, true, false}, {kEn, true, true}, {kEn, false, false}};
  struct Screen {
    SceneStateNumber scene;
    const char* picture;
    Slot japanese;
    Slot english;
  };
  using A = AssetHandles;
  const Screen screens[] = {
      {kSceneTitle, "splash", Field<&A::splashImage>, Field<&A::englishSplashImage>},
      {kSceneGameOver, "game over", Field<&A::gameOverImage>, Field<&A::englishGameOverImage>},
      {kSceneTrialEnd, "closing", Field<&A::endingsClosingImage>, Field<&A::englishClosingImage>},
      {kSceneKeyConfig, "heading", Field<&A::configBack>, Field<&A::englishConfigBack>},
      {kSceneKeyConfig, "pad help", Field<&A::configFrame>, Field<&A::englishConfigFrame>},
      {kSceneKeyConfig, "1P shot", Element<&A::configLabels, 0>, Element<&A::englishConfigLabels, 0>},
      {kSceneKeyConfig, "1P skip", Element<&A::configLabels, 1>, Element<&A::englishConfigLabels, 1>},
      {kSceneKeyConfig, "2P shot", Element<&A::configLabels, 2>, Element<&A::englishConfigLabels, 2>},
      {kSceneKeyConfig, "2P skip", Element<&A::configLabels, 3>, Element<&A::englishConfigLabels, 3>},
      {kSceneKeyConfig, "pause", Element<&A::configLabels, 4>, Element<&A::englishConfigLabels, 4>},
      {kSceneKeyConfig, "save", Element<&A::configLabels, 7>, Element<&A::englishConfigLabels, 7>},
      {kSceneKeyConfig, "return", Element<&A::configLabels, 8>, Element<&A::englishConfigLabels, 8>},
  };
  for (const auto& c : cases) {
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.language)) + " " +
                   std::to_string(c.englishLoaded) + " scene " + std::to_string(screen.scene) +
                   " " + screen.picture);
      FrontGame game;
      AssetHandles& assets = game.w().process.assets;
      // 801 and 802 are only handle values placed in the slots, and ImageDraw finds a draw call by
      // its handle.
      screen.japanese(assets) = 801;
      screen.english(assets) = c.englishLoaded ? 802 : -1;
      game.w().presentation.language = c.language;
      game.w().process.sceneState = screen.scene;
      game.Frame();
      EXPECT_EQ(game.ImageDraw(801) != nullptr, !c.englishDrawn);
      EXPECT_EQ(game.ImageDraw(802) != nullptr, c.englishDrawn);
    }
  }
}

}  // namespace
