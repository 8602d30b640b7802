/*
 * Computes window sizes and picture placement in integers only. PlanWindow picks a whole multiple
 * of 640 x 480, and PlacePicture fits the 4:3 picture into any drawable area and chooses its
 * filter.
 */
#include "platform/sdl/window_fit.h"

#include <algorithm>

WindowPlan PlanWindow(int usableWidth, int usableHeight, int requestedScale) {
  int scale = requestedScale;
  if (scale < 1) {
    // For a usable area of 1366 x 728, 1350 / 640 = 2 and 680 / 480 = 1, so scale 1.
    int byWidth = (usableWidth - kFrameAllowanceWidth) / kPictureWidth;
    int byHeight = (usableHeight - kFrameAllowanceHeight) / kPictureHeight;
    scale = std::max(1, std::min(byWidth, byHeight));
  }
  return {scale, kPictureWidth * scale, kPictureHeight * scale};
}

PicturePlacement PlacePicture(int drawableWidth, int drawableHeight) {
  int w = std::max(drawableWidth, 0);
  int h = std::max(drawableHeight, 0);
  int pictureW = w;
  int pictureH = h;
  // Integer arithmetic in 64 bits, so the 4:3 test is exact at any size.
  if (static_cast<long long>(w) * kPictureHeight <= static_cast<long long>(h) * kPictureWidth) {
    pictureH = static_cast<int>(static_cast<long long>(w) * kPictureHeight / kPictureWidth);
  } else {
    pictureW = static_cast<int>(static_cast<long long>(h) * kPictureWidth / kPictureHeight);
  }
  bool whole = pictureW > 0 && pictureW % kPictureWidth == 0 &&
               pictureH == pictureW / kPictureWidth * kPictureHeight;
  return {(w - pictureW) / 2, (h - pictureH) / 2, pictureW, pictureH,
          whole ? PictureFilter::kNearest : PictureFilter::kLinear};
}
