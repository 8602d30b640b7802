// The codec's longer routines: bit patterns and varints.
#include "world/byte_codec.h"

#include <cstring>

void ByteWriter::F64(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  U64(bits);
}

void ByteWriter::Varint(uint64_t value) {
  while (value >= 0x80) {
    U8(static_cast<uint32_t>(value & 0x7f) | 0x80);
    value >>= 7;
  }
  U8(static_cast<uint32_t>(value));
}

void ByteWriter::Bytes(const void* bytes, size_t count) {
  if (count == 0 || !Fits(count)) return;  // an empty text may come as a null pointer
  std::memcpy(data_ + size_, bytes, count);
  size_ += count;
}

double ByteReader::F64() {
  const uint64_t bits = U64();
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint64_t ByteReader::Varint() {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const uint32_t byte = U8();
    if (failed_) return 0;
    // The tenth byte holds bit 63 alone.
    if (shift == 63 && byte > 1) break;
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  failed_ = true;
  return 0;
}
