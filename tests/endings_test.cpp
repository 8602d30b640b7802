// The endings screen: reached and not-yet-reached images, the full-screen view
// with its fade, the cursor and the way back to the menu.
#include <gtest/gtest.h>

#include "world/world.h"
#include "tests/front_helpers.h"

namespace {

struct EndingsGame : FrontGame {
  explicit EndingsGame(std::initializer_list<int32_t> flags) {
    ProcessState& p = w().process;
    AssetHandles& a = p.assets;
    // Distinct handles so that each image can be found among the draws.
    int32_t next = 100;
    for (int32_t* handle : {&a.endingsBack, &a.endingsHighlight, &a.endingReached[0],
                            &a.endingReached[1], &a.endingReached[2], &a.endingSecret[0],
                            &a.endingSecret[1], &a.endingSecret[2], &a.endingsReturn,
                            &a.endingsClosingImage}) {
      *handle = next++;
    }
    int k = 0;
    for (int32_t flag : flags) p.endingFlags[k++] = flag;
    p.sceneState = kSceneSpecialScreen;
  }
};

// With flags {1, 0, 0}, ending 0 draws its reached image and endings 1 and 2 draw their secret
// images. The rows sit 35 apart at x 55: 130, 165 and 200, with the return row at 235. The
// highlight is drawn additively over the cursor row, which is row 0 at y 130.
TEST(Endings, EachEndingShowsItsReachedOrSecretImageInItsRow) {
  EndingsGame game({1, 0, 0});
  game.Frame();
  const AssetHandles& a = game.w().process.assets;
  struct Row {
    int32_t image;
    int y;
  };
  const Row shown[] = {{a.endingReached[0], 130}, {a.endingSecret[1], 165},
                       {a.endingSecret[2], 200}, {a.endingsReturn, 235}};
  for (const Row& row : shown) {
    const DrawCall* call = game.ImageDraw(row.image);
    ASSERT_NE(call, nullptr) << row.image;
    EXPECT_EQ(call->x, 55);
    EXPECT_EQ(call->y, row.y);
  }
  // Each ending draws exactly one of its two images. The image that does not match the flag must
  // be absent from the draws.
  for (int32_t hidden : {a.endingSecret[0], a.endingReached[1], a.endingReached[2]}) {
    EXPECT_EQ(game.ImageDraw(hidden), nullptr);
  }
  const DrawCall* highlight = game.ImageDraw(a.endingsHighlight);
  ASSERT_NE(highlight, nullptr);
  EXPECT_EQ(highlight->blendMode, kBlendAdd);
  EXPECT_EQ(highlight->blendAmount, 255);
  EXPECT_EQ(highlight->y, 130);
  EXPECT_EQ(game.ImageDraw(a.endingReached[0])->blendMode, kBlendNone);
}

// Brightness starts from zero and rises 4 per frame, so after 60 frames it is 240. The 61st frame
// lands on exactly 255 rather than 244, so the fade ends at full brightness and holds there.
TEST(Endings, TheFirstVisitFadesInBy4For60FramesThenHolds) {
  EndingsGame game({0, 0, 0});
  ProcessState& p = game.w().process;
  for (int frame = 0; frame < 60; ++frame) {
    game.Frame();
    ASSERT_EQ(p.endings.brightness, 4 * (frame + 1));
  }
  game.Frame();
  EXPECT_EQ(p.endings.brightness, 255);
}

// Idle(70) runs past the 61-frame opening fade. Z on row 0, which is reached, then opens the view
// and restarts the fade at 4 with its own counter at 1.
TEST(Endings, AReachedEndingOpensFadingInAndClosesAtOnce) {
  EndingsGame game({1, 0, 0});
  ProcessState& p = game.w().process;
  game.Idle(70);
  game.Frame({kKeyZ});
  EXPECT_EQ(p.endings.viewing, 1);
  EXPECT_EQ(p.endings.brightness, 4);
  EXPECT_EQ(p.endings.counter, 1);
  game.Frame();
  const DrawCall* view = game.ImageDraw(p.assets.endingsClosingImage);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->x, 0);
  EXPECT_EQ(view->brightR, 4);
  // After 58 more frames the view brightness is 4 × 60 = 240, and the frame after that brings it
  // to 255.
  for (int i = 0; i < 58; ++i) game.Frame({kKeyDown});   // the cursor stays while viewing
  EXPECT_EQ(p.endings.brightness, 240);
  EXPECT_EQ(p.endings.cursor, 0);
  game.Frame();
  EXPECT_EQ(p.endings.brightness, 255);

  // Closing the view has no fade-out. On the next frame the closing image is gone, and the first
  // draw is already at full brightness.
  game.Frame({kKeyS});   // the second player closes it
  EXPECT_EQ(p.endings.viewing, 0);
  game.Frame();
  EXPECT_EQ(game.ImageDraw(p.assets.endingsClosingImage), nullptr);
  EXPECT_GE(game.p().draws().front().brightR, 255);
}

// With flags {1, 0, 1}, row 1 is not reached, so Z there leaves viewing at 0 and brightness
// untouched. Row 2 is reached, so Z there does open the view.
TEST(Endings, ShotOnANotYetReachedEndingDoesNothing) {
  EndingsGame game({1, 0, 1});
  ProcessState& p = game.w().process;
  game.Idle(70);
  game.Frame({kKeyDown});
  game.Frame({kKeyZ});
  EXPECT_EQ(p.endings.cursor, 1);
  EXPECT_EQ(p.endings.viewing, 0);
  EXPECT_EQ(p.endings.brightness, 255);
  // Ending A is reached but has no picture in this edition: the view is empty.
  game.Frame({kKeyDown});
  game.Frame({kKeyZ});
  EXPECT_EQ(p.endings.viewing, 1);
  game.Frame();
  EXPECT_EQ(game.ImageDraw(p.assets.endingsClosingImage), nullptr);
}

TEST(Endings, CursorWrapsBothWays) {
  struct Case {
    int32_t from;
    int key;
    int32_t to;
  };
  const Case cases[] = {{0, kKeyUp, 3}, {3, kKeyDown, 0}, {1, kKeyI, 0}, {2, kKeyK, 3}};
  for (const Case& c : cases) {
    EndingsGame game({0, 0, 0});
    game.w().process.endings.cursor = c.from;
    game.Frame({c.key});
    EXPECT_EQ(game.w().process.endings.cursor, c.to) << c.from;
  }
}

// Up from row 0 wraps to the return row 3. Z on that row switches to the main menu and resets the
// cursor to 0.
TEST(Endings, ReturnGoesToTheMenuWithoutOpeningAViewForNextTime) {
  EndingsGame game({1, 0, 0});
  ProcessState& p = game.w().process;
  game.Idle(70);
  game.Frame({kKeyUp});
  game.Frame({kKeyZ});
  EXPECT_EQ(p.sceneState, kSceneMainMenu);
  EXPECT_EQ(p.endings.cursor, 0);
  EXPECT_EQ(p.endings.viewing, 0);
  // The next visit starts at full brightness.
  p.sceneState = kSceneSpecialScreen;
  game.Frame();
  EXPECT_GE(game.p().draws().front().brightR, 255);
  EXPECT_EQ(game.ImageDraw(p.assets.endingsClosingImage), nullptr);
}

}  // namespace
