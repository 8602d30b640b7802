// The input of a run, frame by frame, as the replay stores it: exactly what the
// hold counters are computed from (which of the 256 keys are down, and the 16
// bits of each joypad that the counters read), run-length encoded.
//
// The stream is a list of spans. A span says what changed since the span
// before (all keys and buttons start released) and for how many frames the
// new input then holds:
//
//   varint  changes      keys toggled × 4 + 1 when joypad 1 changed + 2 when joypad 2 did
//   varint  frames       1 or more
//   bytes   keys         the toggled key codes, each once, in rising order
//   u16     joypad 1     its new bits, only when it changed
//   u16     joypad 2     likewise
#pragma once

#include <cstddef>
#include <cstdint>

struct FrameInput {
  uint8_t keys[32];     // bit k % 8 of byte k / 8: key k is down
  uint16_t pads[2];     // joypad 1 and 2

  bool KeyDown(int key) const { return (keys[key >> 3] >> (key & 7)) & 1; }
  bool operator==(const FrameInput& other) const;
};

// From the 256 key states and two joypad masks the platform reports.
FrameInput MakeFrameInput(const uint8_t keys[256], const int32_t pads[2]);
// Back to what the hold counters read.
void ExpandFrameInput(const FrameInput& input, uint8_t keys[256], int32_t pads[2]);

// Appends frames to a buffer of fixed capacity, never allocating. A span is
// written out once the input changes (or at Finish), so the last one is held.
class InputEncoder {
 public:
  // The most one span can take: both varints at their longest, every key, both pads.
  static constexpr size_t kMaxSpanBytes = 10 + 10 + 256 + 4;

  InputEncoder(uint8_t* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}

  void Reset();
  // True while the buffer can surely take one more frame and the closing span;
  // Add and Finish may be called only then.
  bool HasRoom() const { return capacity_ - size_ >= 2 * kMaxSpanBytes; }
  void Add(const FrameInput& input);
  // Writes the span still held.
  void Finish();

  const uint8_t* data() const { return buffer_; }
  size_t size() const { return size_; }
  int64_t frames() const { return framesWritten_ + heldFrames_; }

 private:
  void WriteHeldSpan();

  uint8_t* buffer_;
  size_t capacity_;
  size_t size_ = 0;
  FrameInput written_{};       // input as of the last span written
  FrameInput held_{};          // input of the span being counted
  int64_t heldFrames_ = 0;
  int64_t framesWritten_ = 0;
};

// Reads a stream back frame by frame. Check() walks a whole stream first and
// says whether it is well formed and how many frames it holds.
class InputDecoder {
 public:
  InputDecoder(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // False (with why) for a stream that is cut short, has a span of no frames,
  // names a key twice or out of order, or holds other than expected frames.
  static bool Check(const uint8_t* data, size_t size, int64_t expectedFrames, const char** why);

  // The next frame's input; false after the last frame.
  bool Next(FrameInput* input);

 private:
  bool ReadSpan();

  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
  FrameInput current_{};
  uint64_t framesLeft_ = 0;
  bool failed_ = false;
};
