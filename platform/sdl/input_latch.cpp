/*
 * Presses are ORed into the next sample and cleared when taken, so each shows in one sample.
 */
#include "platform/sdl/input_latch.h"

void InputLatch::KeyDown(int code) {
  if (code >= 0 && code < 256) keys_[code] = 1;
}

void InputLatch::PadDown(int pad, int32_t bits) {
  if (pad >= 1 && pad <= 2) pads_[pad - 1] |= bits;
}

void InputLatch::TakeKeys(uint8_t keys[256]) {
  for (int code = 0; code < 256; ++code) {
    if (keys_[code] != 0) keys[code] = 1;
    keys_[code] = 0;
  }
}

// Pads other than 1 and 2 pass the sample through unchanged.
int32_t InputLatch::TakePad(int pad, int32_t sampled) {
  if (pad < 1 || pad > 2) return sampled;
  const int32_t state = sampled | pads_[pad - 1];
  pads_[pad - 1] = 0;
  return state;
}
