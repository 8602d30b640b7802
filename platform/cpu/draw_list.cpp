/*
 * Records a frame's draws as DrawCall values and turns them back into text or into platform calls.
 * DrawRecorder holds the current brightness, blend and draw mode. Each of its drawing methods
 * appends a call through Add, which copies that state onto the call, so a later state change never
 * alters calls already recorded. FormatDrawCall writes one call as a line. ReplayDraws walks the
 * list in order and sets each call's state on the platform before making the call.
 */
#include "platform/cpu/draw_list.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/platform.h"

namespace {

const char* OpName(DrawOp op) {
  switch (op) {
    case DrawOp::kImage: return "image";
    case DrawOp::kRotated: return "rotated";
    case DrawOp::kQuad: return "quad";
    case DrawOp::kBox: return "box";
    case DrawOp::kString: return "string";
    case DrawOp::kCapture: return "capture";
  }
  // Reached only for a value outside the six enumerators, since every case returns.
  return "?";
}

}  // namespace

std::string FormatDrawCall(const DrawCall& call) {
  char line[512];
  // n counts what snprintf would have written, so after a cut it can pass the buffer's size.
  // append then writes nothing more, and the line stays cut at 511 characters. An image at (10,
  // 20) with handle 3 and trans starts "image h=3 at=(10,20) trans=1".
  int n = std::snprintf(line, sizeof line, "%s h=%d", OpName(call.op), call.handle);
  auto append = [&](const char* format, auto... values) {
    if (n < static_cast<int>(sizeof line)) {
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), format, values...);
    }
  };
  switch (call.op) {
    case DrawOp::kImage: append(" at=(%g,%g) trans=%d", call.x, call.y, call.trans); break;
    case DrawOp::kRotated:
      append(" at=(%g,%g) scale=%g angle=%g trans=%d turn=%d", call.x, call.y, call.scale,
             call.angle, call.trans, call.turn);
      break;
    case DrawOp::kQuad:
      append(" quad=(%g,%g)(%g,%g)(%g,%g)(%g,%g) trans=%d", call.quad[0], call.quad[1],
             call.quad[2], call.quad[3], call.quad[4], call.quad[5], call.quad[6], call.quad[7],
             call.trans);
      break;
    case DrawOp::kBox:
      append(" box=(%d,%d)-(%d,%d) color=%06x fill=%d", call.box[0], call.box[1], call.box[2],
             call.box[3], call.color, call.fill);
      break;
    case DrawOp::kString:
      append(" at=(%g,%g) color=%06x text=\"%s\"", call.x, call.y, call.color, call.text.c_str());
      break;
    case DrawOp::kCapture: break;
  }
  // Every line ends with the draw state. A recorder whose state was never changed gives "
  // blend=0/255 bright=255,255,255 mode=0".
  append(" blend=%d/%d bright=%d,%d,%d mode=%d", call.blendMode, call.blendAmount, call.brightR,
         call.brightG, call.brightB, call.drawMode);
  return line;
}

// Each channel is held to 0..255, so 300 is kept as 255 and -4 as 0.
void DrawRecorder::SetDrawBright(int r, int g, int b) {
  brightR_ = std::clamp(r, 0, 255);
  brightG_ = std::clamp(g, 0, 255);
  brightB_ = std::clamp(b, 0, 255);
}

// Only the amount is clamped; the mode is stored as given.
void DrawRecorder::SetDrawBlendMode(int mode, int amount) {
  blendMode_ = mode;
  blendAmount_ = std::clamp(amount, 0, 255);
}

// emplace_back value-initializes the call, so fields its op does not use are zero or empty. The
// returned reference is good only until the next call is added, because a growing vector may move
// its elements.
DrawCall& DrawRecorder::Add(DrawOp op, int32_t handle) {
  DrawCall& call = calls_.emplace_back();
  call.op = op;
  call.handle = handle;
  call.blendMode = blendMode_;
  call.blendAmount = blendAmount_;
  call.brightR = brightR_;
  call.brightG = brightG_;
  call.brightB = brightB_;
  call.drawMode = drawMode_;
  return call;
}

void DrawRecorder::Image(float x, float y, int32_t handle, bool trans) {
  DrawCall& call = Add(DrawOp::kImage, handle);
  call.x = x;
  call.y = y;
  call.trans = trans;
}

void DrawRecorder::Rotated(float x, float y, double scale, double angle, int32_t handle,
                           bool trans, bool turn) {
  DrawCall& call = Add(DrawOp::kRotated, handle);
  call.x = x;
  call.y = y;
  call.scale = scale;
  call.angle = angle;
  call.trans = trans;
  call.turn = turn;
}

void DrawRecorder::Quad(const float corners[8], int32_t handle, bool trans) {
  DrawCall& call = Add(DrawOp::kQuad, handle);
  std::copy(corners, corners + 8, call.quad);
  call.trans = trans;
}

void DrawRecorder::Box(int x1, int y1, int x2, int y2, uint32_t color, bool fill) {
  // A box has no image or font, so its handle is 0.
  DrawCall& call = Add(DrawOp::kBox, 0);
  call.box[0] = x1;
  call.box[1] = y1;
  call.box[2] = x2;
  call.box[3] = y2;
  call.color = color;
  call.fill = fill;
}

void DrawRecorder::String(float x, float y, std::string utf8, uint32_t color, int32_t font) {
  DrawCall& call = Add(DrawOp::kString, font);
  call.x = x;
  call.y = y;
  call.color = color;
  call.text = std::move(utf8);
}

void DrawRecorder::Capture(int32_t handle) { Add(DrawOp::kCapture, handle); }

void ReplayDraws(const std::vector<DrawCall>& calls, Platform& platform) {
  for (const DrawCall& call : calls) {
    // State is set before every call, even when it is unchanged, so each draw runs with exactly
    // the state it was recorded in.
    platform.SetDrawBright(call.brightR, call.brightG, call.brightB);
    platform.SetDrawBlendMode(call.blendMode, call.blendAmount);
    platform.SetDrawMode(call.drawMode);
    const float* q = call.quad;
    switch (call.op) {
      case DrawOp::kImage: platform.DrawImage(call.x, call.y, call.handle, call.trans); break;
      case DrawOp::kRotated:
        platform.DrawRotated(call.x, call.y, call.scale, call.angle, call.handle, call.trans,
                             call.turn);
        break;
      case DrawOp::kQuad:
        platform.DrawQuad(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], call.handle, call.trans);
        break;
      case DrawOp::kBox:
        platform.DrawBox(call.box[0], call.box[1], call.box[2], call.box[3], call.color, call.fill);
        break;
      case DrawOp::kString:
        platform.DrawString(call.x, call.y, call.text.c_str(), TextEncoding::kUtf8, call.color,
                            call.handle);
        break;
      case DrawOp::kCapture: platform.CaptureScreen(call.handle); break;
    }
  }
}
