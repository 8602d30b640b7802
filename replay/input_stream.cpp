/*
 * Packs each frame's input into a 32-byte key bitmap and two 16-bit pad masks, then run-length
 * codes the frames. InputEncoder counts identical frames, and WriteHeldSpan writes only what
 * differs from the last span written. InputDecoder rebuilds the input by toggling keys in current_
 * and hands current_ out once for each counted frame. Check walks a whole stream with a throwaway
 * decoder before playback.
 */
#include "replay/input_stream.h"

#include <cstring>

#include "world/byte_codec.h"

namespace {

constexpr uint64_t kPad1Changed = 1;
constexpr uint64_t kPad2Changed = 2;
// The changes varint is the toggled count shifted left by 2, or'd with the pad bits: 3 keys and a
// changed joypad 2 give 3 << 2 | 2 = 14.
constexpr uint64_t kPadFlags = 2;   // bits of the changes varint taken by the pads

}  // namespace

bool FrameInput::operator==(const FrameInput& other) const {
  return std::memcmp(keys, other.keys, sizeof keys) == 0 && pads[0] == other.pads[0] &&
         pads[1] == other.pads[1];
}

FrameInput MakeFrameInput(const uint8_t keys[256], const int32_t pads[2]) {
  FrameInput input{};
  for (int k = 0; k < 256; ++k) {
    // Key k sets bit k & 7 of byte k >> 3; key 65 sets bit 1 of byte 8.
    if (keys[k] != 0) input.keys[k >> 3] = static_cast<uint8_t>(input.keys[k >> 3] | 1 << (k & 7));
  }
  // The hold counters read bits 0 to 15 only.
  input.pads[0] = static_cast<uint16_t>(pads[0] & 0xffff);
  input.pads[1] = static_cast<uint16_t>(pads[1] & 0xffff);
  return input;
}

void ExpandFrameInput(const FrameInput& input, uint8_t keys[256], int32_t pads[2]) {
  for (int k = 0; k < 256; ++k) keys[k] = input.KeyDown(k) ? 1 : 0;
  pads[0] = input.pads[0];
  pads[1] = input.pads[1];
}

// ---- Encoding -------------------------------------------------------------------

void InputEncoder::Reset() {
  size_ = 0;
  written_ = FrameInput{};
  held_ = FrameInput{};
  heldFrames_ = 0;
  framesWritten_ = 0;
}

void InputEncoder::Add(const FrameInput& input) {
  // After Reset heldFrames_ is 0, so the first frame always starts a span.
  if (heldFrames_ > 0 && input == held_) {
    ++heldFrames_;
    return;
  }
  if (heldFrames_ > 0) WriteHeldSpan();
  held_ = input;
  heldFrames_ = 1;
}

void InputEncoder::Finish() {
  if (heldFrames_ > 0) WriteHeldSpan();
}

void InputEncoder::WriteHeldSpan() {
  uint8_t toggled[256];
  uint64_t count = 0;
  for (int k = 0; k < 256; ++k) {
    if (held_.KeyDown(k) != written_.KeyDown(k)) toggled[count++] = static_cast<uint8_t>(k);
  }
  uint64_t changes = count << kPadFlags;
  if (held_.pads[0] != written_.pads[0]) changes |= kPad1Changed;
  if (held_.pads[1] != written_.pads[1]) changes |= kPad2Changed;
  // The writer is bounded by the space left; HasRoom before each Add keeps that above one span's
  // largest size.
  ByteWriter out(buffer_ + size_, capacity_ - size_);
  out.Varint(changes);
  out.Varint(static_cast<uint64_t>(heldFrames_));
  out.Bytes(toggled, count);
  if (changes & kPad1Changed) out.U16(held_.pads[0]);
  if (changes & kPad2Changed) out.U16(held_.pads[1]);
  size_ += out.size();
  framesWritten_ += heldFrames_;
  // Later spans are diffed against this, matching how the decoder toggles them.
  written_ = held_;
  heldFrames_ = 0;
}

// ---- Decoding -------------------------------------------------------------------

bool InputDecoder::Check(const uint8_t* data, size_t size, int64_t expectedFrames,
                         const char** why) {
  InputDecoder decoder(data, size);
  int64_t frames = 0;
  while (decoder.offset_ < decoder.size_) {
    if (!decoder.ReadSpan()) {
      *why = "its input is cut short or malformed";
      return false;
    }
    frames += static_cast<int64_t>(decoder.framesLeft_);
    // Stops once past the expected total, so an overlong stream is not walked to its end.
    if (frames > expectedFrames) break;
  }
  if (frames != expectedFrames) {
    *why = "its input does not cover the frames it claims";
    return false;
  }
  return true;
}

bool InputDecoder::ReadSpan() {
  ByteReader in(data_ + offset_, size_ - offset_);
  uint64_t changes = in.Varint();
  uint64_t frames = in.Varint();
  uint64_t count = changes >> kPadFlags;
  // Rejects a span of no frames, one over 2^40 frames, or one naming more than 256 keys.
  if (in.failed() || frames == 0 || frames > (uint64_t{1} << 40) || count > 256) return false;
  const uint8_t* keys = in.Bytes(count);
  for (uint64_t i = 0; i < count && keys != nullptr; ++i) {
    // Rising order: each key once, so that a stream has one spelling.
    if (i > 0 && keys[i] <= keys[i - 1]) return false;
    // XOR toggles against the previous span, so spans must be read in order from the stream's
    // start.
    current_.keys[keys[i] >> 3] = static_cast<uint8_t>(current_.keys[keys[i] >> 3] ^
                                                        1 << (keys[i] & 7));
  }
  if (changes & kPad1Changed) current_.pads[0] = static_cast<uint16_t>(in.U16());
  if (changes & kPad2Changed) current_.pads[1] = static_cast<uint16_t>(in.U16());
  if (in.failed()) return false;
  offset_ += in.offset();
  framesLeft_ = frames;
  return true;
}

bool InputDecoder::Next(FrameInput* input) {
  if (failed_) return false;
  if (framesLeft_ == 0) {
    // A new span is read when the current one runs out. The end of data or a bad span sets
    // failed_, and every later call then returns false.
    if (offset_ >= size_ || !ReadSpan()) {
      failed_ = true;
      return false;
    }
  }
  --framesLeft_;
  *input = current_;
  return true;
}
