// Scripted input for tests, tools and demonstrations: from a frame on, exactly
// the listed keys and joypad buttons are held, until the next line.
//
//   # comment
//   0:                 nothing held
//   60: Z Right        shot and right from frame 60
//   90: PAD1:4 Up      joypad 1's button bit 4 and the up arrow
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class InputScript {
 public:
  // Reads a script file; false with a message naming the line on a bad line.
  bool Load(const char* path, std::string* error);
  // Parses script text (same format as the file).
  bool Parse(const std::string& text, std::string* error);

  // The keys (256 states by keyboard code) and joypad masks held on frame.
  void StateAt(int64_t frame, uint8_t keys[256], int32_t pads[2]) const;
  bool empty() const { return lines_.empty(); }

 private:
  struct Line {
    int64_t frame;
    std::vector<int> keys;
    int32_t pads[2];
  };
  std::vector<Line> lines_;   // in frame order
};
