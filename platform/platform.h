// The platform the game runs on: window and frame, images, fonts, sound, input,
// clock and message boxes. Game code sees only this interface; the SDL2 backend
// plays the game, the headless backend records every call for tests and tools.
// Handles are positive integers; -1 means a failed load, 0 a slot never loaded,
// and every operation on -1 or 0 does nothing.
#pragma once

#include <cstdint>

enum class TextEncoding { kUtf8, kCp932 };

enum class MessageBoxKind { kOk, kYesNo };
enum class MessageBoxAnswer { kOk, kYes, kNo };
// The words on a yes/no box's buttons where the platform's box shows the game's own.
struct AnswerWords {
  const char* yes = "はい";
  const char* no = "いいえ";
};

// Blend modes of SetDrawBlendMode, numbered as the game's records keep them, so
// a record's blend field is handed over as it is.
enum BlendMode : int32_t {
  kBlendNone = 0,
  kBlendAdd = 1,
  kBlendAlpha = 2,
};

// Play types of PlaySound.
constexpr int kPlayBack = 1;   // once, without waiting
constexpr int kPlayLoop = 3;   // forever

// Font type: anti-aliased with an outline.
constexpr int kFontAntialiasEdge = 3;

class Platform {
 public:
  virtual ~Platform() = default;

  // ---- Window and frame ----
  // Handles pending window events; false once the window has been closed.
  virtual bool ProcessMessages() = 0;
  // Clears the back buffer; false when that fails.
  virtual bool ClearScreen() = 0;
  // Shows the back buffer (with the on-screen debug log drawn over it).
  virtual void Flip() = 0;
  // True once after the window lost the keyboard focus; a backend without a
  // window never loses it.
  virtual bool TakeFocusLost() { return false; }
  // The window: full screen or not, and the whole multiple of the picture it
  // shows in a window (0 when its size is no whole multiple). A backend without
  // a window keeps what it is told.
  virtual bool Fullscreen() { return fullscreen_; }
  virtual void SetFullscreen(bool on) { fullscreen_ = on; }
  virtual int WindowScale() { return windowScale_; }
  // Resizes the window to the multiple, or the largest that fits the desktop.
  virtual void SetWindowScale(int scale) { windowScale_ = scale; }
  // Millisecond clock from an arbitrary origin.
  virtual int32_t NowMs() = 0;
  virtual void SleepMs(int32_t ms) = 0;
  // A modal question or notice; texts are UTF-8.
  virtual MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                          MessageBoxKind kind) = 0;
  // One line of the on-screen debug log (UTF-8); also echoed to standard error.
  virtual void DebugPrint(const char* text) = 0;

  // ---- Images ----
  // A whole image with the colour key (234, 122, 98) made transparent.
  virtual int32_t LoadImage(const char* path) = 0;
  // Cuts an image into count cells of w x h, row by row, into out[0 .. count-1].
  // Every cell gets -1 when the file cannot be read. Returns 0 or -1.
  virtual int32_t LoadDivImage(const char* path, int count, int columns, int rows, int w,
                               int h, int32_t* out) = 0;
  virtual bool ImageSize(int32_t handle, int* w, int* h) = 0;
  // Brightness multiplier for later draws; each channel clamped to 0 .. 255.
  virtual void SetDrawBright(int r, int g, int b) = 0;
  // kBlendNone, kBlendAlpha (amount is the opacity) or kBlendAdd (amount scales the source).
  virtual void SetDrawBlendMode(int mode, int amount) = 0;
  // 0 nearest filtering, 1 bilinear.
  virtual void SetDrawMode(int mode) = 0;
  // Top-left corner at (x, y); trans honours transparency.
  virtual void DrawImage(float x, float y, int32_t handle, bool trans) = 0;
  // Centred on (x, y), scaled, rotated by angle radians, mirrored left-right by turn.
  virtual void DrawRotated(float x, float y, double scale, double angle, int32_t handle,
                           bool trans, bool turn) = 0;
  // Stretched onto the quad (x1,y1) top-left, (x2,y2) top-right, (x3,y3) bottom-right,
  // (x4,y4) bottom-left.
  virtual void DrawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4, int32_t handle, bool trans) = 0;
  // Rectangle from (x1, y1) to (x2, y2), right and bottom exclusive, with the blend mode.
  virtual void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) = 0;
  // An image holding a copy of the frame drawn so far, reusing handle when it is
  // one from an earlier capture; -1 when the backend cannot capture.
  virtual int32_t CaptureScreen(int32_t reuse) = 0;

  // ---- Fonts ----
  virtual int32_t CreateFont(const char* face, int size, int thickness, int type) = 0;
  virtual void DrawString(float x, float y, const char* text, TextEncoding encoding,
                          uint32_t color, int32_t font) = 0;
  virtual int TextWidth(const char* text, TextEncoding encoding, int32_t font) = 0;

  // ---- Sound ----
  // Effects and music alike; the format is recognised by content.
  virtual int32_t LoadSound(const char* path) = 0;
  // Plays with kPlayBack or kPlayLoop, from the start when fromStart is set.
  virtual void PlaySound(int32_t handle, int playType, bool fromStart) = 0;
  virtual void StopSound(int32_t handle) = 0;
  virtual bool IsSoundPlaying(int32_t handle) = 0;
  virtual void DeleteSound(int32_t handle) = 0;
  // 0 silent .. 255 full.
  virtual void SetSoundVolume(int volume, int32_t handle) = 0;
  // Where a looping sound restarts, in milliseconds.
  virtual void SetSoundLoopPos(int32_t ms, int32_t handle) = 0;

  // ---- Input ----
  // 256 key states by keyboard code (see platform/keycodes.h), 1 for a key that is down.
  virtual void ReadKeyboard(uint8_t keys[256]) = 0;
  // Bit mask of joypad pad (1 or 2): bits 0-3 down, left, right, up; 4-15 buttons.
  virtual int32_t ReadJoypad(int pad) = 0;
  virtual int JoypadCount() = 0;
  // The name joypad pad (1 or 2) prints on the button of counter index 4 .. 15
  // ("A", "Start"); null when the pad gives its buttons only numbers, or is missing.
  virtual const char* PadButtonName(int pad, int index) {
    (void)pad;
    (void)index;
    return nullptr;
  }

  // ---- Tools ----
  // Saves the last shown frame as a PNG; false when the backend has no picture.
  virtual bool SaveScreenshot(const char* path) = 0;

 private:
  bool fullscreen_ = false;
  int windowScale_ = 1;
};

// A colour value for DrawBox and DrawString.
constexpr uint32_t MakeColor(int r, int g, int b) {
  return (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
         static_cast<uint32_t>(b & 255);
}
