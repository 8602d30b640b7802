// What every fuzz target shares: a private scratch folder that stands in for the
// game's working directory, the input written there as the file a reader opens,
// a quiet headless platform and one world per process, and checks that a reader
// wrote nothing outside the part of the world it owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "world/world.h"

#include "platform/platform.h"

// Makes a scratch folder (under $TMPDIR, or /dev/shm when that exists), creates
// the given dat/ subfolders in it and makes it the working directory, so that a
// target never touches a real dat/. Paths on the command line are made absolute
// first and crash files go to the folder the target was started in. Call from
// LLVMFuzzerInitialize.
void EnterScratchFolder(int* argc, char*** argv, std::initializer_list<const char*> folders);

// Replaces the file at path (relative to the scratch folder) with the input.
void WriteInput(const char* path, const uint8_t* data, size_t size);

// A platform that draws and plays nothing, and keeps of the debug log only what
// the targets check: a reader's complaint must be one whole line.
class QuietPlatform;
QuietPlatform& FuzzPlatform();
// The process's one world, bound to FuzzPlatform().
World& FuzzWorld();

class QuietPlatform final : public Platform {
 public:
  int debugLines = 0;
  int messageBoxes = 0;

  bool ProcessMessages() override { return true; }
  bool ClearScreen() override { return true; }
  void Flip() override {}
  int32_t NowMs() override { return 0; }
  void SleepMs(int32_t) override {}
  MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                  MessageBoxKind kind) override;
  void DebugPrint(const char* text) override;
  int32_t LoadImage(const char*) override { return -1; }
  int32_t LoadDivImage(const char*, int count, int, int, int, int, int32_t* out) override;
  bool ImageSize(int32_t, int*, int*) override { return false; }
  void SetDrawBright(int, int, int) override {}
  void SetDrawBlendMode(int, int) override {}
  void SetDrawMode(int) override {}
  void DrawImage(float, float, int32_t, bool) override {}
  void DrawRotated(float, float, double, double, int32_t, bool, bool) override {}
  void DrawQuad(float, float, float, float, float, float, float, float, int32_t, bool) override {}
  void DrawBox(int, int, int, int, uint32_t, bool) override {}
  int32_t CaptureScreen(int32_t) override { return -1; }
  int32_t CreateFont(const char*, int, int, int) override { return -1; }
  void DrawString(float, float, const char* text, TextEncoding, uint32_t, int32_t) override;
  int TextWidth(const char*, TextEncoding, int32_t) override { return 0; }
  int32_t LoadSound(const char*) override { return -1; }
  void PlaySound(int32_t, int, bool) override {}
  void StopSound(int32_t) override {}
  bool IsSoundPlaying(int32_t) override { return false; }
  void DeleteSound(int32_t) override {}
  void SetSoundVolume(int, int32_t) override {}
  void SetSoundLoopPos(int32_t, int32_t) override {}
  void ReadKeyboard(uint8_t keys[256]) override { std::memset(keys, 0, 256); }
  int32_t ReadJoypad(int) override { return 0; }
  int JoypadCount() override { return 0; }
  bool SaveScreenshot(const char*) override { return false; }
};

// A headless backend kept across runs: a new one costs more than most loads (it
// reserves room for a frame's draws), while its tables of loaded images and
// sounds grow by an entry a load. So it is replaced every 4096 runs.
class HeadlessPlatform;
HeadlessPlatform& RecycledHeadlessPlatform();

// Ends the run as a crash, with a message naming the broken promise.
[[noreturn]] void Fail(const char* what);

// The bytes just before and after a part of the world, kept before a reader runs
// and compared after it: a write past the part's ends that stays inside the
// world object is invisible to AddressSanitizer, but not to this.
class WorldMargins {
 public:
  WorldMargins(const World& world, const void* part, size_t size);
  void Check(const char* what) const;

 private:
  static constexpr size_t kMargin = 1024;
  const unsigned char* before_;
  size_t beforeSize_;
  const unsigned char* after_;
  size_t afterSize_;
  unsigned char beforeCopy_[kMargin];
  unsigned char afterCopy_[kMargin];
};
