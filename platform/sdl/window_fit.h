// The window's arithmetic: which whole multiple of the 640 x 480 picture a window
// opens at, and where the picture goes in a window of any size, with which filter.
// Pure functions, shared by every way of presenting a frame.
#pragma once

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// Room left around the picture for a window manager's frame and title bar, so
// that a window that fills the desktop's usable height still shows its title.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 48;

struct WindowPlan {
  int scale;   // whole multiple of the picture, at least 1
  int width;
  int height;
};

// The largest whole multiple whose window (with the frame allowance) fits the
// usable desktop area, or requestedScale when it is 1 or more; never below 1.
WindowPlan PlanWindow(int usableWidth, int usableHeight, int requestedScale);

enum class PictureFilter { kNearest, kLinear };

struct PicturePlacement {
  int x, y, width, height;   // inside the window's drawable area
  PictureFilter filter;      // nearest for whole multiples, linear between them
};

// The picture kept at 4:3, as large as the drawable area allows, centred with
// black bars. An empty area gives an empty rectangle.
PicturePlacement PlacePicture(int drawableWidth, int drawableHeight);
