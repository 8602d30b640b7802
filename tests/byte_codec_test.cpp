// The little-endian codec under the replay file and the online packets: each
// width at its edges (no bytes, exactly enough, one short, the largest value),
// varints at the 7- and 14-bit boundaries and at their longest, and a reader
// that stays failed and a writer that stays full once a value does not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "world/byte_codec.h"

namespace {

enum class Width { kU8, kU16, kU32, kU64, kVarint };

const char* Name(Width width) {
  switch (width) {
    case Width::kU8:
      return "u8";
    case Width::kU16:
      return "u16";
    case Width::kU32:
      return "u32";
    case Width::kU64:
      return "u64";
    case Width::kVarint:
      return "varint";
  }
  return "?";
}

void Write(ByteWriter& out, Width width, uint64_t value) {
  switch (width) {
    case Width::kU8:
      return out.U8(static_cast<uint32_t>(value));
    case Width::kU16:
      return out.U16(static_cast<uint32_t>(value));
    case Width::kU32:
      return out.U32(static_cast<uint32_t>(value));
    case Width::kU64:
      return out.U64(value);
    case Width::kVarint:
      return out.Varint(value);
  }
}

uint64_t Read(ByteReader& in, Width width) {
  switch (width) {
    case Width::kU8:
      return in.U8();
    case Width::kU16:
      return in.U16();
    case Width::kU32:
      return in.U32();
    case Width::kU64:
      return in.U64();
    case Width::kVarint:
      return in.Varint();
  }
  return 0;
}

constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();

// A value and its exact bytes.
struct Spelling {
  Width width;
  uint64_t value;
  std::vector<uint8_t> bytes;
};

const Spelling kSpellings[] = {
    {Width::kU8, 0, {0x00}},
    {Width::kU8, 0xff, {0xff}},
    {Width::kU16, 0x1234, {0x34, 0x12}},
    {Width::kU16, 0xffff, {0xff, 0xff}},
    {Width::kU32, 0x12345678, {0x78, 0x56, 0x34, 0x12}},
    {Width::kU32, 0xffffffff, {0xff, 0xff, 0xff, 0xff}},
    {Width::kU64, 0x0123456789abcdef, {0xef, 0xcd, 0xab, 0x89, 0x67, 0x45, 0x23, 0x01}},
    {Width::kU64, kU64Max, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
    {Width::kVarint, 0, {0x00}},
    {Width::kVarint, 127, {0x7f}},                   // the most one byte holds
    {Width::kVarint, 128, {0x80, 0x01}},             // the least that takes two
    {Width::kVarint, 300, {0xac, 0x02}},
    {Width::kVarint, 16383, {0xff, 0x7f}},           // the most two bytes hold
    {Width::kVarint, 16384, {0x80, 0x80, 0x01}},     // the least that takes three
    {Width::kVarint, uint64_t{1} << 63,              // bit 63 alone in the tenth byte
     {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
    {Width::kVarint, kU64Max,                        // the longest: ten bytes
     {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}},
};

TEST(ByteCodec, EachValueIsWrittenAsItsBytesIntoExactlyEnoughRoom) {
  for (const Spelling& s : kSpellings) {
    SCOPED_TRACE(::testing::Message() << Name(s.width) << " " << s.value);
    // A guard byte after the room must stay untouched.
    std::vector<uint8_t> room(s.bytes.size() + 1, 0xa5);
    ByteWriter out(room.data(), s.bytes.size());
    Write(out, s.width, s.value);
    EXPECT_FALSE(out.full());
    ASSERT_EQ(out.size(), s.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(room.begin(), room.end() - 1), s.bytes);
    EXPECT_EQ(room.back(), 0xa5);
  }
}

TEST(ByteCodec, ARoomOneByteShortTakesNothingMoreAndStaysFull) {
  for (const Spelling& s : kSpellings) {
    SCOPED_TRACE(::testing::Message() << Name(s.width) << " " << s.value);
    std::vector<uint8_t> room(s.bytes.size(), 0xa5);
    ByteWriter out(room.data(), s.bytes.size() - 1);
    Write(out, s.width, s.value);
    EXPECT_TRUE(out.full());
    EXPECT_EQ(room.back(), 0xa5);
    // Full stays full, even for a value that would fit what is left.
    const size_t size = out.size();
    out.Bytes(nullptr, 0);
    out.U8(1);
    EXPECT_TRUE(out.full());
    EXPECT_EQ(out.size(), size);
    EXPECT_EQ(room.back(), 0xa5);
  }
  uint8_t none = 0xa5;
  ByteWriter empty(&none, 0);
  empty.U8(1);
  EXPECT_TRUE(empty.full());
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(none, 0xa5);
}

TEST(ByteCodec, EachValueReadsBackFromExactlyItsBytes) {
  for (const Spelling& s : kSpellings) {
    SCOPED_TRACE(::testing::Message() << Name(s.width) << " " << s.value);
    ByteReader in(s.bytes.data(), s.bytes.size());
    EXPECT_EQ(Read(in, s.width), s.value);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.offset(), s.bytes.size());
    EXPECT_EQ(in.remaining(), 0u);
  }
}

// Only the bytes before the last are given: the read fails, yields zero and
// leaves the reader failed, with nothing left to read.
TEST(ByteCodec, AReadOneByteShortOrFromNothingFailsAndStaysFailed) {
  for (const Spelling& s : kSpellings) {
    SCOPED_TRACE(::testing::Message() << Name(s.width) << " " << s.value);
    for (const size_t given : {s.bytes.size() - 1, size_t{0}}) {
      // A copy of exactly the given size, so that a read past it is caught.
      std::vector<uint8_t> bytes(s.bytes.begin(), s.bytes.begin() + static_cast<long>(given));
      ByteReader in(bytes.data(), bytes.size());
      EXPECT_EQ(Read(in, s.width), 0u) << given;
      EXPECT_TRUE(in.failed()) << given;
      EXPECT_EQ(in.remaining(), 0u) << given;
      EXPECT_EQ(in.U8(), 0u);
      EXPECT_EQ(in.Bytes(0), nullptr);
      EXPECT_TRUE(in.failed());
    }
  }
}

TEST(ByteCodec, AVarintLongerThanTenBytesOrSixtyFourBitsFails) {
  const struct {
    const char* fault;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"a tenth byte with bit 64",
       {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x02}},
      {"a tenth byte that goes on",
       {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x81, 0x00}},
      {"eleven bytes",
       {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}},
      {"cut after a byte that goes on", {0x80}},
  };
  for (const auto& c : cases) {
    ByteReader in(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(in.Varint(), 0u) << c.fault;
    EXPECT_TRUE(in.failed()) << c.fault;
  }
}

TEST(ByteCodec, SignedNumbersAndDoublesGoAcrossWhole) {
  uint8_t room[2 * 4 + 2 * 8 + 4 * 8];
  ByteWriter out(room, sizeof room);
  const int32_t ints[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  const int64_t longs[] = {std::numeric_limits<int64_t>::min(), -1};
  const double reals[] = {-0.0, std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(), -1.5};
  for (int32_t v : ints) out.I32(v);
  for (int64_t v : longs) out.I64(v);
  for (double v : reals) out.F64(v);
  ASSERT_FALSE(out.full());
  ASSERT_EQ(out.size(), sizeof room);
  // INT32_MIN is its two's complement, low byte first.
  EXPECT_EQ(room[0], 0x00);
  EXPECT_EQ(room[3], 0x80);

  ByteReader in(room, sizeof room);
  for (int32_t v : ints) EXPECT_EQ(in.I32(), v);
  for (int64_t v : longs) EXPECT_EQ(in.I64(), v);
  for (double v : reals) {
    const double back = in.F64();
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
  }
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(ByteCodec, AViewOfBytesIsGivenOnlyWhenAllAreThere) {
  const uint8_t bytes[] = {1, 2, 3};
  ByteReader exact(bytes, sizeof bytes);
  EXPECT_EQ(exact.Bytes(0), bytes);
  EXPECT_EQ(exact.Bytes(3), bytes);
  EXPECT_EQ(exact.Bytes(0), bytes + 3);
  EXPECT_FALSE(exact.failed());

  ByteReader past(bytes, sizeof bytes);
  EXPECT_EQ(past.U8(), 1u);
  EXPECT_EQ(past.Bytes(3), nullptr);
  EXPECT_TRUE(past.failed());
  EXPECT_EQ(past.offset(), 1u);
  // A count that would wrap around the end is refused as well.
  ByteReader wrap(bytes, sizeof bytes);
  EXPECT_EQ(wrap.U8(), 1u);
  EXPECT_EQ(wrap.Bytes(std::numeric_limits<size_t>::max()), nullptr);
  EXPECT_TRUE(wrap.failed());
}

}  // namespace
