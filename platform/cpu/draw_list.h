// The list of draws of one frame: every image, box and string the game asked
// for, with the draw state each was made in. The headless backend keeps it for
// tests, the CPU drawing path paints from it, and the benchmarks replay it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class DrawOp { kImage, kRotated, kQuad, kBox, kString, kCapture };

struct DrawCall {
  DrawOp op;
  int32_t handle;          // image or font
  float x, y;              // image, rotated, string: the position given
  double scale, angle;     // rotated
  bool trans, turn;
  float quad[8];           // quad: x1, y1 .. x4, y4
  int box[4];              // box: x1, y1, x2, y2
  bool fill;
  uint32_t color;          // box, string
  std::string text;        // string, as UTF-8
  int blendMode, blendAmount;
  int brightR, brightG, brightB;
  int drawMode;
};

class Platform;

// Makes the same calls again on a platform, draw state included.
void ReplayDraws(const std::vector<DrawCall>& calls, Platform& platform);

// One line per call, for golden lists and failure messages.
std::string FormatDrawCall(const DrawCall& call);

// Keeps the draw state and appends one call per draw. The list's storage is
// kept from frame to frame, so recording does not allocate once it has grown.
class DrawRecorder {
 public:
  DrawRecorder() { calls_.reserve(16384); }

  const std::vector<DrawCall>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }

  void SetDrawBright(int r, int g, int b);
  void SetDrawBlendMode(int mode, int amount);
  void SetDrawMode(int mode) { drawMode_ = mode; }

  void Image(float x, float y, int32_t handle, bool trans);
  void Rotated(float x, float y, double scale, double angle, int32_t handle, bool trans,
               bool turn);
  void Quad(const float corners[8], int32_t handle, bool trans);
  void Box(int x1, int y1, int x2, int y2, uint32_t color, bool fill);
  void String(float x, float y, std::string utf8, uint32_t color, int32_t font);
  void Capture(int32_t handle);

 private:
  DrawCall& Add(DrawOp op, int32_t handle);

  std::vector<DrawCall> calls_;
  int brightR_ = 255, brightG_ = 255, brightB_ = 255;
  int blendMode_ = 0, blendAmount_ = 255;
  int drawMode_ = 0;
};
