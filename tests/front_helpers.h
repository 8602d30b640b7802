// Helpers for the front-end tests: a game with the default buttons and the real
// fonts, driven one frame at a time through the scene table.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/scene.h"
#include "input/pad.h"
#include "platform/keycodes.h"
#include "tests/test_support.h"

struct FrontGame : TestGame {
  FrontGame() {
    ResetButtonMap(w());
    AssetHandles& a = w().process.assets;
    a.smallFont = p().CreateFont("HGPｺﾞｼｯｸE", 15, 2, kFontAntialiasEdge);
    a.mediumFont = p().CreateFont("HGPｺﾞｼｯｸE", 18, 2, kFontAntialiasEdge);
    a.heavyFont = p().CreateFont("HGPｺﾞｼｯｸE", 18, 3, kFontAntialiasEdge);
    a.white = MakeColor(255, 255, 255);
    a.red = MakeColor(255, 0, 0);
    a.green = MakeColor(0, 255, 0);
  }

  // One pass of the main loop with exactly these keys and joypad masks held.
  void Frame(std::initializer_list<int> keys = {}, int32_t pad1 = 0, int32_t pad2 = 0) {
    p().ClearScreen();
    p().ReleaseAllKeys();
    for (int key : keys) p().SetKey(key, true);
    p().SetJoypad(1, pad1);
    p().SetJoypad(2, pad2);
    PollInput(w(), nullptr);
    StepScene(w());
  }

  // Frames with nothing held, so that the next press reads as a new one.
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  bool Requested(int slot) const { return world->process.soundRequests[slot].requested == 1; }

  // The draw calls of the last frame that are strings, in order.
  std::vector<DrawCall> Strings() const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : platform->draws()) {
      if (call.op == DrawOp::kString) out.push_back(call);
    }
    return out;
  }

  // The first image draw of a handle in the last frame, or null.
  const DrawCall* ImageDraw(int32_t handle) const {
    for (const DrawCall& call : platform->draws()) {
      if (call.op == DrawOp::kImage && call.handle == handle) return &call;
    }
    return nullptr;
  }

  int Width(const char* text, int32_t font) {
    return p().TextWidth(text, TextEncoding::kUtf8, font);
  }
};
