// Packets: what is written reads back, and what a damaged or hostile datagram
// holds is refused with its reason before any value is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "net/packet.h"
#include "tests/test_folders.h"

namespace {

// Builds a host hello with its fields set away from their defaults, so reading it back proves each
// one is carried. Each action's button is a + 1, so every entry differs from the others and from
// zero.
Packet HostHello() {
  Packet p;
  p.kind = PacketKind::kHello;
  p.sequence = 7;
  Hello& h = p.hello;
  h.role = kRoleHost;
  // Copies exactly 14 characters with no terminator. buildLength alone gives the name's length.
  std::memcpy(h.build, "trial-1 abc123", 14);
  h.buildLength = 14;
  h.dataChecksum = 0x0123456789abcdefULL;
  h.randomState = 0xfedcba9876543210ULL;
  h.stage = kExtraStage;
  h.practice = kPracticeStage;
  h.seVolume = 3;
  h.bgmVolume = kMaxVolumeLevel;
  h.extraUnlocked = 1;
  h.endingFlags[2] = 1;
  for (int a = 0; a < kActionCount; ++a) h.buttonMap[a] = static_cast<uint16_t>(a + 1);
  return p;
}

// Builds an input run with ack one below first: InputPacket(5, 1) acks 4, and InputPacket(0, 1)
// acks -1. Slot i holds i and 0xffff - i, so every slot and both of its halves differ.
Packet InputPacket(int32_t first, uint8_t count) {
  Packet p;
  p.kind = PacketKind::kInput;
  p.input.ack = first - 1;
  p.input.first = first;
  p.input.count = count;
  for (int i = 0; i < count; ++i) {
    p.input.inputs[i] = {static_cast<uint16_t>(i), static_cast<uint16_t>(0xffff - i)};
  }
  return p;
}

// A writer that refuses a packet returns size 0, which comes back here as an empty vector. The
// tests use that emptiness as the writer's refusal.
std::vector<uint8_t> Bytes(const Packet& p) {
  uint8_t out[kMaxPacketBytes];
  size_t size = WritePacket(p, out);
  return {out, out + size};
}

// Callers that want only the error pass no out, and the result goes into a local scratch packet.
PacketError Read(const std::vector<uint8_t>& bytes, Packet* out = nullptr) {
  Packet scratch;
  return ReadPacket(bytes.data(), bytes.size(), out != nullptr ? out : &scratch);
}

TEST(NetPacket, EveryKindReadsBackAsWritten) {
  Packet hello = HostHello();
  Packet back;
  ASSERT_EQ(Read(Bytes(hello), &back), PacketError::kNone);
  EXPECT_EQ(back.sequence, 7u);
  EXPECT_EQ(std::string(back.hello.build, back.hello.buildLength), "trial-1 abc123");
  EXPECT_EQ(back.hello.dataChecksum, hello.hello.dataChecksum);
  EXPECT_EQ(back.hello.randomState, hello.hello.randomState);
  // The hello was built with kExtraStage, which reads back as 6.
  EXPECT_EQ(back.hello.stage, 6);
  EXPECT_EQ(back.hello.bgmVolume, kMaxVolumeLevel);
  EXPECT_EQ(back.hello.endingFlags[2], 1);
  EXPECT_EQ(back.hello.buttonMap[kActionSkip], kActionSkip + 1);

  // A full run of kMaxInputsPerPacket inputs starting at 100, so the ack is 99.
  Packet input = InputPacket(100, kMaxInputsPerPacket);
  ASSERT_EQ(Read(Bytes(input), &back), PacketError::kNone);
  EXPECT_EQ(back.input.ack, 99);
  EXPECT_EQ(back.input.first, 100);
  ASSERT_EQ(back.input.count, kMaxInputsPerPacket);
  for (int i = 0; i < kMaxInputsPerPacket; ++i)
    EXPECT_EQ(back.input.inputs[i], input.input.inputs[i]);

  Packet hash;
  hash.kind = PacketKind::kHash;
  hash.hashFrame = 600;
  // Both the top and bottom bits are set, so a sign or truncation slip in the 64-bit hash would
  // show.
  hash.hash = 0x8000000000000001ULL;
  ASSERT_EQ(Read(Bytes(hash), &back), PacketError::kNone);
  EXPECT_EQ(back.hashFrame, 600);
  EXPECT_EQ(back.hash, hash.hash);

  Packet start;
  start.kind = PacketKind::kStart;
  start.start = {3, 61};
  ASSERT_EQ(Read(Bytes(start), &back), PacketError::kNone);
  EXPECT_EQ(back.start.delay, 3);
  EXPECT_EQ(back.start.roundTripMs, 61);
}

// The version's low byte is raised and the packet is cut to 12 bytes. The reader must still report
// kVersion and hand back that version, which shows that the version is read before any body field.
TEST(NetPacket, AnotherVersionIsNamedBeforeAnythingElseIsRead) {
  std::vector<uint8_t> bytes = Bytes(HostHello());
  bytes[2] = kNetProtocolVersion + 1;  // the version's low byte
  bytes.resize(12);                    // and a body this version's reader cannot take
  Packet out;
  uint16_t version = 0;
  EXPECT_EQ(ReadPacket(bytes.data(), bytes.size(), &out, &version), PacketError::kVersion);
  EXPECT_EQ(version, kNetProtocolVersion + 1);
}

// Each case damages a well-formed packet one way.
struct Damage {
  const char* name;
  Packet packet;
  // Edits the written bytes in place before they are read.
  void (*damage)(std::vector<uint8_t>&);
  PacketError expected;
};

// The byte offsets follow the layout the cases show. Byte 0 starts the magic and byte 4 is the
// kind. In a hello, byte 9 is the role and byte 10 the build name's length. In an input packet,
// the ack starts at byte 9, byte 16 is the first frame's top byte and byte 17 is the count. For
// example, the ack -1 is ff ff ff ff, so setting byte 9 to 0xfe makes it -2.
TEST(NetPacket, DamagedPacketsAreRefusedWithTheirReason) {
  const Damage cases[] = {
      {"cut inside the header", HostHello(), [](std::vector<uint8_t>& b) { b.resize(8); },
       PacketError::kTooShort},
      {"cut inside the body", HostHello(), [](std::vector<uint8_t>& b) { b.pop_back(); },
       PacketError::kBadField},
      {"a byte too many", HostHello(), [](std::vector<uint8_t>& b) { b.push_back(0); },
       PacketError::kTrailing},
      {"larger than any packet", HostHello(),
       [](std::vector<uint8_t>& b) { b.resize(kMaxPacketBytes + 1); }, PacketError::kTooLong},
      {"another game's magic", HostHello(), [](std::vector<uint8_t>& b) { b[0] = 'X'; },
       PacketError::kMagic},
      {"kind 0", HostHello(), [](std::vector<uint8_t>& b) { b[4] = 0; }, PacketError::kKind},
      {"kind 8", HostHello(), [](std::vector<uint8_t>& b) { b[4] = 8; }, PacketError::kKind},
      {"a build name longer than its field", HostHello(),
       [](std::vector<uint8_t>& b) { b[10] = kMaxBuildBytes + 1; }, PacketError::kBadField},
      {"role 2", HostHello(), [](std::vector<uint8_t>& b) { b[9] = 2; }, PacketError::kBadField},
      {"no input at all", InputPacket(5, 1), [](std::vector<uint8_t>& b) { b[17] = 0; },
       PacketError::kBadField},
      {"more inputs than a packet carries", InputPacket(5, 1),
       [](std::vector<uint8_t>& b) { b[17] = kMaxInputsPerPacket + 1; }, PacketError::kBadField},
      {"a negative first frame", InputPacket(5, 1), [](std::vector<uint8_t>& b) { b[16] = 0x80; },
       PacketError::kBadField},
      {"an ack below -1", InputPacket(0, 1), [](std::vector<uint8_t>& b) { b[9] = 0xfe; },
       PacketError::kBadField},
      {"a key bit beyond the actions", InputPacket(5, 1),
       [](std::vector<uint8_t>& b) { b[19] = 0x80; }, PacketError::kBadField},
  };
  for (const Damage& c : cases) {
    std::vector<uint8_t> bytes = Bytes(c.packet);
    // A packet the writer refused would be empty, and the damage would then index past its end.
    ASSERT_FALSE(bytes.empty()) << c.name;
    c.damage(bytes);
    EXPECT_EQ(Read(bytes), c.expected) << c.name;
  }
}

// Every bounded field of a packet, with its range and its width on the wire.
struct FieldRange {
  const char* field;
  Packet (*packet)();   // a well-formed packet that carries the field
  void (*set)(Packet&, int64_t);
  int64_t (*get)(const Packet&);
  // Both ends are inclusive.
  int64_t low, high;
  // The width is 1, 2 or 4 bytes. The test reads 4-byte fields as signed 32-bit and narrower ones
  // as unsigned.
  int bytes;
  bool writerGuards;    // the writer refuses the field out of range, too
};

Packet Hash() {
  Packet p;
  p.kind = PacketKind::kHash;
  p.hash = 0x8000000000000001ULL;
  return p;
}
Packet Start() {
  Packet p;
  p.kind = PacketKind::kStart;
  p.start = {kMinInputDelay, 61};
  return p;
}
Packet Refuse() {
  Packet p;
  p.kind = PacketKind::kRefuse;
  return p;
}

// Writes the lowest byte first. The cast to uint64_t keeps the two's complement bits, so -2 across
// 4 bytes becomes fe ff ff ff.
void PutLittleEndian(std::vector<uint8_t>& bytes, size_t at, int bytesWide, int64_t value) {
  for (int i = 0; i < bytesWide; ++i) {
    bytes[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  }
}

// Each range is taken at both ends, which go across as they are, and one beyond
// each end (where the wire can hold it), which the reader refuses.
TEST(NetPacket, EveryRangeHoldsAtBothEndsAndIsRefusedOneBeyond) {
  const FieldRange ranges[] = {
      {"hello role", HostHello, [](Packet& p, int64_t v) { p.hello.role = static_cast<NetRole>(v); },
       [](const Packet& p) -> int64_t { return p.hello.role; }, 0, 1, 1, true},
      {"hello build name length", HostHello,
       [](Packet& p, int64_t v) {
         std::memset(p.hello.build, 'b', sizeof p.hello.build);
         p.hello.buildLength = static_cast<uint8_t>(v);
       },
       [](const Packet& p) -> int64_t {
         // The name must come back whole, too.
         return std::string(p.hello.build, p.hello.buildLength) ==
                        std::string(p.hello.buildLength, 'b')
                    ? p.hello.buildLength
                    : -1;
       },
       0, kMaxBuildBytes, 1, true},
      {"hello practice", HostHello,
       [](Packet& p, int64_t v) { p.hello.practice = static_cast<uint8_t>(v); },
       [](const Packet& p) -> int64_t { return p.hello.practice; }, kPracticeNone, kPracticeBoss, 1,
       true},
      {"hello effect volume", HostHello,
       [](Packet& p, int64_t v) { p.hello.seVolume = static_cast<uint16_t>(v); },
       [](const Packet& p) -> int64_t { return p.hello.seVolume; }, 0, kMaxVolumeLevel, 2, true},
      {"hello music volume", HostHello,
       [](Packet& p, int64_t v) { p.hello.bgmVolume = static_cast<uint16_t>(v); },
       [](const Packet& p) -> int64_t { return p.hello.bgmVolume; }, 0, kMaxVolumeLevel, 2, true},
      {"hello extra stage", HostHello,
       [](Packet& p, int64_t v) { p.hello.extraUnlocked = static_cast<uint8_t>(v); },
       [](const Packet& p) -> int64_t { return p.hello.extraUnlocked; }, 0, 1, 1, true},
      {"hello first ending", HostHello,
       [](Packet& p, int64_t v) { p.hello.endingFlags[0] = static_cast<uint8_t>(v); },
       [](const Packet& p) -> int64_t { return p.hello.endingFlags[0]; }, 0, 1, 1, true},
      {"hello last ending", HostHello,
       [](Packet& p, int64_t v) { p.hello.endingFlags[2] = static_cast<uint8_t>(v); },
       [](const Packet& p) -> int64_t { return p.hello.endingFlags[2]; }, 0, 1, 1, true},
      {"hello first button", HostHello,
       [](Packet& p, int64_t v) { p.hello.buttonMap[0] = static_cast<uint16_t>(v); },
       [](const Packet& p) -> int64_t { return p.hello.buttonMap[0]; }, 0, kMaxFieldValue, 2, true},
      {"hello last button", HostHello,
       [](Packet& p, int64_t v) { p.hello.buttonMap[kActionCount - 1] = static_cast<uint16_t>(v); },
       [](const Packet& p) -> int64_t { return p.hello.buttonMap[kActionCount - 1]; }, 0,
       kMaxFieldValue, 2, true},
      {"input ack", [] { return InputPacket(5, 1); },
       [](Packet& p, int64_t v) { p.input.ack = static_cast<int32_t>(v); },
       [](const Packet& p) -> int64_t { return p.input.ack; }, -1, kMaxSessionFrame, 4, true},
      {"input first frame", [] { return InputPacket(5, 1); },
       [](Packet& p, int64_t v) { p.input.first = static_cast<int32_t>(v); },
       [](const Packet& p) -> int64_t { return p.input.first; }, 0, kMaxSessionFrame, 4, true},
      {"input count", [] { return InputPacket(5, kMaxInputsPerPacket); },
       [](Packet& p, int64_t v) { p.input.count = static_cast<uint8_t>(v); },
       [](const Packet& p) -> int64_t { return p.input.count; }, 1, kMaxInputsPerPacket, 1, true},
      {"start delay", Start, [](Packet& p, int64_t v) { p.start.delay = static_cast<uint8_t>(v); },
       [](const Packet& p) -> int64_t { return p.start.delay; }, kMinInputDelay, kMaxInputDelay, 1,
       true},
      {"hash frame", Hash, [](Packet& p, int64_t v) { p.hashFrame = static_cast<int32_t>(v); },
       [](const Packet& p) -> int64_t { return p.hashFrame; }, 0, kMaxSessionFrame, 4, false},
      {"refusal reason", Refuse,
       [](Packet& p, int64_t v) { p.refuse = static_cast<RefuseReason>(v); },
       [](const Packet& p) -> int64_t { return static_cast<int64_t>(p.refuse); },
       static_cast<int64_t>(RefuseReason::kVersion),
       static_cast<int64_t>(RefuseReason::kReasonCount) - 1, 1, false},
  };
  for (const FieldRange& range : ranges) {
    SCOPED_TRACE(range.field);
    std::vector<uint8_t> written[2];
    // Both ends must read back unchanged. The high end's bytes, written[1], are kept as the base
    // that the out-of-range values are patched into.
    for (int end = 0; end < 2; ++end) {
      const int64_t value = end == 0 ? range.low : range.high;
      Packet packet = range.packet();
      range.set(packet, value);
      written[end] = Bytes(packet);
      Packet back;
      ASSERT_EQ(Read(written[end], &back), PacketError::kNone) << value;
      EXPECT_EQ(range.get(back), value);
    }
    // The field starts where the packets of its lowest value and the next first
    // differ: the two differ in their lowest byte.
    Packet next = range.packet();
    // The packet is little-endian, so low and low + 1 first differ in the field's lowest byte,
    // which gives the field's offset.
    range.set(next, range.low + 1);
    const std::vector<uint8_t> nextBytes = Bytes(next);
    size_t at = 0;
    while (at < written[0].size() && written[0][at] == nextBytes[at]) ++at;
    // The whole field must lie inside the high-end packet before it is patched.
    ASSERT_LE(at + static_cast<size_t>(range.bytes), written[1].size());
    // These are the values the field's width can hold: 0 to 255 for one byte, 0 to 65535 for two,
    // INT32_MIN to INT32_MAX for four. A beyond value outside them is skipped; a role of -1 in one
    // byte is never tried.
    const int64_t widest = range.bytes == 4 ? INT32_MAX : (int64_t{1} << (8 * range.bytes)) - 1;
    const int64_t narrowest = range.bytes == 4 ? INT32_MIN : 0;
    for (int64_t beyond : {range.low - 1, range.high + 1}) {
      if (beyond < narrowest || beyond > widest) continue;
      std::vector<uint8_t> bytes = written[1];
      PutLittleEndian(bytes, at, range.bytes, beyond);
      EXPECT_EQ(Read(bytes), PacketError::kBadField) << beyond;
      // Only fields marked writerGuards are also given to the writer, which must then write
      // nothing. The hash frame and the refusal reason are checked on the reading side alone.
      if (range.writerGuards) {
        Packet packet = range.packet();
        range.set(packet, beyond);
        EXPECT_EQ(Bytes(packet).size(), 0u) << beyond;
      }
    }
  }
}

// Each packet carries one field the reader refuses: stage 3, a practice beyond kPracticeBoss, a
// delay above kMaxInputDelay, or an input run with no inputs. Each must write zero bytes.
TEST(NetPacket, AWriterRefusesFieldsItsReaderWouldRefuse) {
  Packet hello = HostHello();
  hello.hello.stage = 3;
  EXPECT_EQ(Bytes(hello).size(), 0u);
  hello = HostHello();
  hello.hello.practice = kPracticeBoss + 1;
  EXPECT_EQ(Bytes(hello).size(), 0u);
  Packet start;
  start.kind = PacketKind::kStart;
  start.start.delay = kMaxInputDelay + 1;
  EXPECT_EQ(Bytes(start).size(), 0u);
  EXPECT_EQ(Bytes(InputPacket(3, 0)).size(), 0u);
}

// The fixtures (also the fuzz target's seeds) were written by hand from the
// format's description, not by WritePacket, which must write them back byte for
// byte.
TEST(NetPacket, HandWrittenPacketsReadAndWriteBackTheSame) {
  const std::string source = SourceDir().string();
  const struct {
    const char* file;
    PacketKind kind;
  } cases[] = {{"hello", PacketKind::kHello},   {"input", PacketKind::kInput},
               {"hash", PacketKind::kHash},     {"start", PacketKind::kStart},
               {"refuse", PacketKind::kRefuse}, {"ping", PacketKind::kPing}};
  for (const auto& c : cases) {
    std::ifstream file(source + "/tests/fixtures/net/" + c.file + ".pkt",
                       std::ios::binary);
    // Reads the whole file as raw bytes. A missing file reads as no bytes at all.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    Packet out;
    ASSERT_EQ(Read(bytes, &out), PacketError::kNone) << c.file;
    EXPECT_EQ(out.kind, c.kind) << c.file;
    // Writing the packet that was read must give back the file's exact bytes.
    EXPECT_EQ(Bytes(out), bytes) << c.file;
  }
}

}  // namespace
