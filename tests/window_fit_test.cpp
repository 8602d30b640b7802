// The window's arithmetic: the size it opens at on common desktops, and where
// the picture goes, with which filter, in windows of any size.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/window_fit.h"

namespace {

TEST(WindowFit, TheWindowOpensAtTheLargestWholeMultipleThatFitsTheDesktop) {
  struct Case {
    const char* desktop;
    int usableW, usableH;
    int scale, w, h;
    // The window filling its own size: whole multiples are drawn crisp.
    int x, y, pictureW, pictureH;
  };
  const Case cases[] = {
      {"800 x 600", 800, 600, 1, 640, 480, 0, 0, 640, 480},
      {"1366 x 768 laptop", 1366, 768, 1, 640, 480, 0, 0, 640, 480},
      {"1920 x 1080", 1920, 1080, 2, 1280, 960, 0, 0, 1280, 960},
      {"1920 x 1080 under a 40 px panel", 1920, 1040, 2, 1280, 960, 0, 0, 1280, 960},
      {"2560 x 1440: 3x would hide the title bar", 2560, 1440, 2, 1280, 960, 0, 0, 1280, 960},
      {"3840 x 2160", 3840, 2160, 4, 2560, 1920, 0, 0, 2560, 1920},
      {"portrait 1080 x 1920", 1080, 1920, 1, 640, 480, 0, 0, 640, 480},
      {"smaller than the picture", 600, 400, 1, 640, 480, 0, 0, 640, 480},
  };
  for (const Case& c : cases) {
    WindowPlan plan = PlanWindow(c.usableW, c.usableH, 0);
    EXPECT_EQ(plan.scale, c.scale) << c.desktop;
    EXPECT_EQ(plan.width, c.w) << c.desktop;
    EXPECT_EQ(plan.height, c.h) << c.desktop;
    PicturePlacement at = PlacePicture(plan.width, plan.height);
    EXPECT_EQ(at.x, c.x) << c.desktop;
    EXPECT_EQ(at.y, c.y) << c.desktop;
    EXPECT_EQ(at.width, c.pictureW) << c.desktop;
    EXPECT_EQ(at.height, c.pictureH) << c.desktop;
    EXPECT_EQ(at.filter, PictureFilter::kNearest) << c.desktop;
  }
}

// A chosen scale is kept on any desktop: smaller than the window, where it
// fits, and larger than the fitted window (a chosen 1 on a 4K desktop is 1).
TEST(WindowFit, AChosenScaleIsKeptOnAnyDesktop) {
  const struct {
    const char* desktop;
    int usableW, usableH;
  } desktops[] = {{"1366 x 768", 1366, 768}, {"1920 x 1080", 1920, 1080}, {"3840 x 2160", 3840, 2160}};
  const int scales[] = {1, 2, 3, 5, 16};
  for (const auto& desktop : desktops) {
    for (int scale : scales) {
      WindowPlan plan = PlanWindow(desktop.usableW, desktop.usableH, scale);
      EXPECT_EQ(plan.scale, scale) << desktop.desktop;
      EXPECT_EQ(plan.width, 640 * scale) << desktop.desktop;
      EXPECT_EQ(plan.height, 480 * scale) << desktop.desktop;
    }
  }
}

// Each multiple is taken from the first desktop it fits with the frame
// allowance; one pixel less in either direction gives the multiple below.
TEST(WindowFit, AMultipleFitsFromExactlyItsWindowAndFrame) {
  for (int scale = 1; scale <= 4; ++scale) {
    const int w = kPictureWidth * scale + kFrameAllowanceWidth;
    const int h = kPictureHeight * scale + kFrameAllowanceHeight;
    const int below = std::max(1, scale - 1);
    EXPECT_EQ(PlanWindow(w, h, 0).scale, scale) << scale;
    EXPECT_EQ(PlanWindow(w - 1, h, 0).scale, below) << scale;
    EXPECT_EQ(PlanWindow(w, h - 1, 0).scale, below) << scale;
  }
}

TEST(WindowFit, ThePictureKeepsItsShapeWithBlackBarsInAnyWindow) {
  struct Case {
    const char* window;
    int w, h;
    int x, y, pictureW, pictureH;
    PictureFilter filter;
  };
  const Case cases[] = {
      {"full screen 1920 x 1080: bars left and right", 1920, 1080, 240, 0, 1440, 1080,
       PictureFilter::kLinear},
      {"full screen 1366 x 768", 1366, 768, 171, 0, 1024, 768, PictureFilter::kLinear},
      {"full screen 3840 x 2160", 3840, 2160, 480, 0, 2880, 2160, PictureFilter::kLinear},
      {"full screen 2560 x 1440: exactly 3x", 2560, 1440, 320, 0, 1920, 1440,
       PictureFilter::kNearest},
      {"portrait 1080 x 1920: bars above and below", 1080, 1920, 0, 555, 1080, 810,
       PictureFilter::kLinear},
      {"dragged wider than 2x", 1500, 960, 110, 0, 1280, 960, PictureFilter::kNearest},
      {"dragged taller than 1x", 640, 700, 0, 110, 640, 480, PictureFilter::kNearest},
      {"between 1x and 2x", 1000, 750, 0, 0, 1000, 750, PictureFilter::kLinear},
      {"odd bar splits round down on the left", 641, 480, 0, 0, 640, 480,
       PictureFilter::kNearest},
      {"smaller than 1x", 320, 240, 0, 0, 320, 240, PictureFilter::kLinear},
      {"a minimised window has no area", 0, 0, 0, 0, 0, 0, PictureFilter::kLinear},
      {"a negative size from a broken query", -5, 480, 0, 240, 0, 0, PictureFilter::kLinear},
  };
  for (const Case& c : cases) {
    PicturePlacement at = PlacePicture(c.w, c.h);
    EXPECT_EQ(at.x, c.x) << c.window;
    EXPECT_EQ(at.y, c.y) << c.window;
    EXPECT_EQ(at.width, c.pictureW) << c.window;
    EXPECT_EQ(at.height, c.pictureH) << c.window;
    EXPECT_EQ(at.filter, c.filter) << c.window;
  }
}

}  // namespace
