// Presses between two input samples. The backend samples the keyboard and the
// joypads once a frame; a key pressed and released between two samples would
// never reach the game. The latch remembers every press since the last sample,
// so that a quick tap reads as held for one frame and as up after it.
#pragma once

#include <cstdint>

class InputLatch {
 public:
  // A key (by keyboard code) or a joypad button (pad 1 or 2, bit of its mask)
  // went down; out-of-range values are ignored.
  void KeyDown(int code);
  void PadDown(int pad, int32_t bits);
  // The sampled state with the presses since the last sample added; the
  // latched presses are then forgotten.
  void TakeKeys(uint8_t keys[256]);
  int32_t TakePad(int pad, int32_t sampled);

 private:
  uint8_t keys_[256] = {};
  int32_t pads_[2] = {};
};
