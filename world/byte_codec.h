// Little-endian bytes, as the replay file and the online packets store them: a
// writer into a buffer of fixed capacity and a bounded reader, so that the
// bytes are the same on every system and no read goes past the bytes it was
// given. A varint holds 7 bits a byte, low first; the high bit says another
// byte follows.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes into [data, data + capacity); once a write does not fit, nothing more
// is written and full() stays true.
class ByteWriter {
 public:
  ByteWriter(uint8_t* data, size_t capacity) : data_(data), capacity_(capacity) {}

  // Each writes the low bytes of value.
  void U8(uint32_t value) { Little(value, 1); }
  void U16(uint32_t value) { Little(value, 2); }
  void U32(uint32_t value) { Little(value, 4); }
  void U64(uint64_t value) { Little(value, 8); }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void I64(int64_t value) { U64(static_cast<uint64_t>(value)); }
  // A double by its bit pattern, so that it comes back exactly.
  void F64(double value);
  // 1 to 10 bytes.
  void Varint(uint64_t value);
  void Bytes(const void* bytes, size_t count);

  size_t size() const { return size_; }
  bool full() const { return full_; }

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

// Reads from [data, data + size). A read past the end yields zero and sets
// failed(), which stays set: every later read fails as well, so callers check
// once after a group of reads.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint32_t U8() { return static_cast<uint32_t>(Little(1)); }
  uint32_t U16() { return static_cast<uint32_t>(Little(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
  uint64_t U64() { return Little(8); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  double F64();
  // At most 10 bytes and 64 bits; a longer one fails.
  uint64_t Varint();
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

  // Bytes not yet read; none once a read has failed.
  size_t remaining() const { return failed_ ? 0 : size_ - offset_; }
  // Bytes read so far.
  size_t offset() const { return offset_; }
  bool failed() const { return failed_; }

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
