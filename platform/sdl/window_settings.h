// The window's remembered place: size, position and the full-screen choice, kept
// in a small text file of the game's own, one "name=value" a line:
//   # velmora window
//   width=1280
//   height=960
//   x=320
//   y=60
//   fullscreen=0
// The file comes from outside: it is read up to a fixed size, every value is
// checked against its range, and a bad file is refused whole with a reason.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t kWindowSettingsMaxBytes = 1024;
constexpr int kWindowMinSide = 160;
constexpr int kWindowMaxSide = 16384;
constexpr int kWindowMaxOffset = 32767;   // x and y lie in -32767 .. 32767

struct WindowSettings {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  bool fullscreen = false;
};

// Reads text of size bytes; false with a reason (naming the line) when a line is
// not name=value, a value is out of its range, or a size field is missing.
// Names the game does not know are passed over, so a later version's file reads.
bool ParseWindowSettings(const char* text, size_t size, WindowSettings* settings,
                         std::string* error);
// False with a reason when the file is missing, longer than the limit or bad.
bool ReadWindowSettings(const char* path, WindowSettings* settings, std::string* error);

std::string FormatWindowSettings(const WindowSettings& settings);
// Replaces the file atomically (a temporary file renamed over it).
bool WriteWindowSettings(const char* path, const WindowSettings& settings);
