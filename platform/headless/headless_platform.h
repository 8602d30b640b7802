// The headless backend: no window and no audio device. It records every draw and
// sound call of a frame, takes its input from the test or script that drives it,
// and runs on a virtual clock. With raster on it also keeps the images, so that
// the frames it saves (and those that capture the screen) are painted by the
// CPU drawing path; other frames are never painted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cpu/draw_list.h"
#include "platform/media/fonts.h"
#include "platform/platform.h"

class CpuCanvas;

enum class SoundOp { kLoad, kPlay, kStop, kDelete, kVolume, kLoopPos };

struct SoundCall {
  SoundOp op;
  int32_t handle;
  int value;               // play type, volume or loop position
  std::string path;        // load
};

class HeadlessPlatform final : public Platform {
 public:
  struct Options {
    bool raster = false;       // keep the images and paint the frames that are saved
    bool echoDebug = true;     // echo the debug log to standard error
    int32_t clockStart = 1000; // the virtual clock's first reading
  };

  HeadlessPlatform();
  explicit HeadlessPlatform(const Options& options);
  ~HeadlessPlatform() override;

  // ---- What the game did ----
  // Calls since the last ClearScreen (or ClearRecords).
  const std::vector<DrawCall>& draws() const { return recorder_.calls(); }
  const std::vector<SoundCall>& soundCalls() const { return soundCalls_; }
  void ClearRecords();
  const std::vector<std::string>& debugLines() const { return debugLines_; }
  const std::vector<std::string>& messageBoxes() const { return messageBoxes_; }
  int frames() const { return frames_; }
  // The path an image or sound handle was loaded from; empty when unknown.
  std::string PathOf(int32_t handle) const;
  std::string SoundPathOf(int32_t handle) const;
  int SoundVolume(int32_t handle) const;

  // ---- What the game sees ----
  void SetKey(int code, bool down) { keys_[code & 255] = down ? 1 : 0; }
  void ReleaseAllKeys();
  void SetJoypad(int pad, int32_t mask);
  void SetJoypadCount(int count) { padCount_ = count; }
  void AdvanceClock(int32_t ms) { clock_ += ms; }
  void SetMessageBoxAnswer(MessageBoxAnswer answer) { answer_ = answer; }
  void RequestClose() { closeRequested_ = true; }
  // As if the window had lost the keyboard focus.
  void LoseFocus() { focusLost_ = true; }
  void SetClearFails(bool fails) { clearFails_ = fails; }
  // Ends every sound that is playing, as if its time had run out.
  void FinishAllSounds();

  // ---- Platform ----
  bool ProcessMessages() override { return !closeRequested_; }
  bool TakeFocusLost() override {
    bool lost = focusLost_;
    focusLost_ = false;
    return lost;
  }
  bool ClearScreen() override;
  void Flip() override { ++frames_; }
  int32_t NowMs() override { return clock_; }
  void SleepMs(int32_t ms) override {
    if (ms > 0) clock_ += ms;
  }
  MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                  MessageBoxKind kind) override;
  void DebugPrint(const char* text) override;

  int32_t LoadImage(const char* path) override;
  int32_t LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                       int32_t* out) override;
  bool ImageSize(int32_t handle, int* w, int* h) override;
  void SetDrawBright(int r, int g, int b) override;
  void SetDrawBlendMode(int mode, int amount) override;
  void SetDrawMode(int mode) override;
  void DrawImage(float x, float y, int32_t handle, bool trans) override;
  void DrawRotated(float x, float y, double scale, double angle, int32_t handle, bool trans,
                   bool turn) override;
  void DrawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                int32_t handle, bool trans) override;
  void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) override;
  int32_t CaptureScreen(int32_t reuse) override;

  int32_t CreateFont(const char* face, int size, int thickness, int type) override;
  void DrawString(float x, float y, const char* text, TextEncoding encoding, uint32_t color,
                  int32_t font) override;
  int TextWidth(const char* text, TextEncoding encoding, int32_t font) override;

  int32_t LoadSound(const char* path) override;
  void PlaySound(int32_t handle, int playType, bool fromStart) override;
  void StopSound(int32_t handle) override;
  bool IsSoundPlaying(int32_t handle) override;
  void DeleteSound(int32_t handle) override;
  void SetSoundVolume(int volume, int32_t handle) override;
  void SetSoundLoopPos(int32_t ms, int32_t handle) override;

  void ReadKeyboard(uint8_t keys[256]) override;
  int32_t ReadJoypad(int pad) override;
  int JoypadCount() override { return padCount_; }

  bool SaveScreenshot(const char* path) override;

 private:
  struct ImageEntry {
    std::string path;
    int w, h;
  };
  struct SoundEntry {
    std::string path;
    bool loaded;
    bool playing;
    bool looping;
    int volume;
    int32_t startedAt;
    int32_t lengthMs;    // -1 when unknown: plays until stopped
  };

  SoundEntry* FindSound(int32_t handle);
  const ImageEntry* FindImage(int32_t handle) const;
  void NoteImages(const char* path, int32_t first, int count, int w, int h);

  Options options_;
  std::unique_ptr<CpuCanvas> raster_;
  std::vector<uint32_t> frame_;   // the last painted frame, when raster is on

  DrawRecorder recorder_;
  std::vector<SoundCall> soundCalls_;
  std::vector<std::string> debugLines_;
  int debugRepeats_ = 0;  // echoes left out since the last line said
  std::vector<std::string> messageBoxes_;
  std::vector<ImageEntry> images_;   // by handle - 1
  std::vector<SoundEntry> sounds_;   // by handle - 1
  FontTable fonts_;

  uint8_t keys_[256] = {};
  bool focusLost_ = false;
  int32_t padMasks_[2] = {};
  int padCount_ = 0;
  int32_t clock_;
  MessageBoxAnswer answer_ = MessageBoxAnswer::kNo;
  bool closeRequested_ = false;
  bool clearFails_ = false;
  int frames_ = 0;
};
