// Little-endian bytes for the replay file: a writer into a buffer of fixed
// capacity and a bounded reader, so that a replay reads and writes the same on
// every system and no read goes past the bytes it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Writes into [data, data + capacity); once a write does not fit, nothing more
// is written and full() stays true.
class ByteWriter {
 public:
  ByteWriter(uint8_t* data, size_t capacity) : data_(data), capacity_(capacity) {}

  void U8(uint32_t value) { Little(value, 1); }
  void U16(uint32_t value) { Little(value, 2); }
  void U32(uint32_t value) { Little(value, 4); }
  void U64(uint64_t value) { Little(value, 8); }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void I64(int64_t value) { U64(static_cast<uint64_t>(value)); }
  // A double by its bit pattern, so that it comes back exactly.
  void F64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U64(bits);
  }
  // 7 bits a byte, low first; the high bit says another byte follows.
  void Varint(uint64_t value) {
    while (value >= 0x80) {
      U8(static_cast<uint32_t>(value & 0x7f) | 0x80);
      value >>= 7;
    }
    U8(static_cast<uint32_t>(value));
  }
  void Bytes(const void* bytes, size_t count) {
    if (!Fits(count)) return;
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
  }

  size_t size() const { return size_; }
  bool full() const { return full_; }
  uint8_t* data() const { return data_; }

 private:
  bool Fits(size_t count) {
    if (full_ || count > capacity_ - size_) full_ = true;
    return !full_;
  }
  void Little(uint64_t value, int bytes) {
    if (!Fits(static_cast<size_t>(bytes))) return;
    for (int i = 0; i < bytes; ++i) data_[size_++] = static_cast<uint8_t>(value >> (8 * i));
  }

  uint8_t* data_;
  size_t capacity_;
  size_t size_ = 0;
  bool full_ = false;
};

// Reads from [data, data + size). A read past the end yields zeros and sets
// failed(), which stays set; callers check it once after a group of reads.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint32_t U8() { return static_cast<uint32_t>(Little(1)); }
  uint32_t U16() { return static_cast<uint32_t>(Little(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
  uint64_t U64() { return Little(8); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  double F64() {
    uint64_t bits = U64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // At most 10 bytes; a longer or overlong one fails.
  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint32_t byte = U8();
      if (failed_) return 0;
      if (shift == 63 && byte > 1) break;
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    failed_ = true;
    return 0;
  }
  // A view of the next count bytes, or null (and failed) when fewer remain.
  const uint8_t* Bytes(size_t count) {
    if (failed_ || size_ - offset_ < count) {
      failed_ = true;
      return nullptr;
    }
    const uint8_t* view = data_ + offset_;
    offset_ += count;
    return view;
  }

  size_t remaining() const { return failed_ ? 0 : size_ - offset_; }
  size_t offset() const { return offset_; }
  bool failed() const { return failed_; }
  void Fail() { failed_ = true; }

 private:
  uint64_t Little(int bytes) {
    const uint8_t* view = Bytes(static_cast<size_t>(bytes));
    if (view == nullptr) return 0;
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(view[i]) << (8 * i);
    return value;
  }

  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
  bool failed_ = false;
};
