// A platform that hands every call to another one except drawing, which it
// drops: a frame stepped through it costs no pixels. Fast-forward steps all but
// the last of its frames through it. Reads (sizes, text widths, input, clock)
// and sound still go through, so the game sees the same platform either way.
#pragma once

#include "platform/platform.h"

class UndrawnPlatform final : public Platform {
 public:
  explicit UndrawnPlatform(Platform& inner) : inner_(inner) {}

  bool ProcessMessages() override { return inner_.ProcessMessages(); }
  bool ClearScreen() override { return true; }
  void Flip() override {}
  int32_t NowMs() override { return inner_.NowMs(); }
  void SleepMs(int32_t ms) override { inner_.SleepMs(ms); }
  MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                  MessageBoxKind kind) override {
    return inner_.ShowMessageBox(text, caption, kind);
  }
  void DebugPrint(const char* text) override { inner_.DebugPrint(text); }

  int32_t LoadImage(const char* path) override { return inner_.LoadImage(path); }
  int32_t LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                       int32_t* out) override {
    return inner_.LoadDivImage(path, count, columns, rows, w, h, out);
  }
  bool ImageSize(int32_t handle, int* w, int* h) override { return inner_.ImageSize(handle, w, h); }
  void SetDrawBright(int, int, int) override {}
  void SetDrawBlendMode(int, int) override {}
  void SetDrawMode(int) override {}
  void DrawImage(float, float, int32_t, bool) override {}
  void DrawRotated(float, float, double, double, int32_t, bool, bool) override {}
  void DrawQuad(float, float, float, float, float, float, float, float, int32_t, bool) override {}
  void DrawBox(int, int, int, int, uint32_t, bool) override {}
  // The frame drawn last, since this one is not drawn.
  int32_t CaptureScreen(int32_t reuse) override { return inner_.CaptureScreen(reuse); }

  int32_t CreateFont(const char* face, int size, int thickness, int type) override {
    return inner_.CreateFont(face, size, thickness, type);
  }
  void DrawString(float, float, const char*, TextEncoding, uint32_t, int32_t) override {}
  int TextWidth(const char* text, TextEncoding encoding, int32_t font) override {
    return inner_.TextWidth(text, encoding, font);
  }

  int32_t LoadSound(const char* path) override { return inner_.LoadSound(path); }
  void PlaySound(int32_t handle, int playType, bool fromStart) override {
    inner_.PlaySound(handle, playType, fromStart);
  }
  void StopSound(int32_t handle) override { inner_.StopSound(handle); }
  bool IsSoundPlaying(int32_t handle) override { return inner_.IsSoundPlaying(handle); }
  void DeleteSound(int32_t handle) override { inner_.DeleteSound(handle); }
  void SetSoundVolume(int volume, int32_t handle) override { inner_.SetSoundVolume(volume, handle); }
  void SetSoundLoopPos(int32_t ms, int32_t handle) override { inner_.SetSoundLoopPos(ms, handle); }

  void ReadKeyboard(uint8_t keys[256]) override { inner_.ReadKeyboard(keys); }
  bool TakeFocusLost() override { return inner_.TakeFocusLost(); }
  int32_t ReadJoypad(int pad) override { return inner_.ReadJoypad(pad); }
  int JoypadCount() override { return inner_.JoypadCount(); }
  const char* PadButtonName(int pad, int index) override {
    return inner_.PadButtonName(pad, index);
  }

  bool SaveScreenshot(const char* path) override { return inner_.SaveScreenshot(path); }

 private:
  Platform& inner_;
};
