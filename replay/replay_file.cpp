/*
 * Writes and reads the replay file. SerializeReplay lays out the body first, then fills the header
 * with the body's size and CRC-32. ParseReplay checks, in order, the header and checksum, the
 * summary fields, the two blocks, the hash count and any trailing bytes. It then hands the input
 * stream and starting values to their own checks. ParseReplaySummary reads only the header and
 * summary from a file's start, and every failure returns false with a one-line reason in error.
 */
#include "replay/replay_file.h"

#include <array>
#include <cstring>
#include <iterator>

#include "replay/input_stream.h"
#include "replay/run_start.h"
#include "world/byte_codec.h"
#include "world/plain_text.h"
#include "world/world.h"

namespace {

constexpr uint8_t kMagic[8] = {'V', 'E', 'L', 'M', 'O', 'R', 'A', 0x1a};
// Texts carry a one-byte length, so 255 bytes is the longest.
constexpr size_t kMaxTextBytes = 255;

constexpr const char* kEndingNames[] = {
    "cleared",    // 0
    "gameover",   // 1
    "abandoned",  // 2
    "closed",     // 3
    "stopped",    // 4
};
// ReplayEndingName indexes this array by the enum's value, so the two must stay the same length.
static_assert(std::size(kEndingNames) == static_cast<size_t>(ReplayEnding::kEndingCount));

// Builds the byte-at-a-time lookup table for Crc32 by shifting each of the 256 byte values through
// eight bit steps.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

void WriteText(ByteWriter& out, const std::string& text) {
  // Longer texts are cut at 255 bytes rather than refused, so the length byte never wraps.
  size_t size = text.size() < kMaxTextBytes ? text.size() : kMaxTextBytes;
  out.U8(static_cast<uint32_t>(size));
  out.Bytes(text.data(), size);
}

bool ReadText(ByteReader& in, std::string* text) {
  uint32_t size = in.U8();
  // A null from Bytes means fewer than size bytes were left.
  const uint8_t* bytes = in.Bytes(size);
  if (bytes == nullptr) return false;
  text->assign(reinterpret_cast<const char*>(bytes), size);
  return true;
}

// A u32 length and that many bytes, no more than the buffer still holds.
bool ReadBlock(ByteReader& in, std::vector<uint8_t>* block) {
  uint32_t size = in.U32();
  const uint8_t* bytes = in.Bytes(size);
  if (bytes == nullptr) return false;
  block->assign(bytes, bytes + size);
  return true;
}

// An upper bound on the body: the two texts at their longest with length bytes (512), stage,
// players and ending (3), frames (4), the three u32 counts of the blocks and hashes (12), and the
// blocks themselves. SerializeReplay trims the file to what was written.
size_t BodyCapacity(const Replay& r) {
  return 2 * (kMaxTextBytes + 1) + 3 + 4 + 3 * 4 + r.runStart.size() + r.input.size() +
         8 * r.hashes.size();
}

bool Fail(std::string* error, const char* why) {
  *error = why;
  return false;
}

// The header: what the file is, and whether its body arrived whole (size bytes
// of the file's start are at hand; the file holds fileSize).
bool ParseHeaderStart(const uint8_t* data, size_t size, uint64_t fileSize, uint32_t* checksum,
                      std::string* error) {
  // The whole file's size is tested, not only the bytes at hand, so an oversized file is refused
  // from its start alone.
  if (fileSize > kReplayMaxBytes) return Fail(error, "it is too large to be a replay");
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
    return Fail(error, "it is not a replay file");
  }
  ByteReader in(data + sizeof kMagic, size - sizeof kMagic);
  uint32_t version = in.U32();
  uint32_t bodySize = in.U32();
  *checksum = in.U32();
  if (in.failed()) return Fail(error, "it is cut short");
  if (version != kReplayVersion) {
    *error = "it is a replay of format " + std::to_string(version) + "; this game plays format " +
             std::to_string(kReplayVersion);
    return false;
  }
  // With fileSize 1000 the body must be 980 bytes: 990 reads as cut short, and 970 as bytes past
  // the end. The subtraction cannot wrap, since the header reads above need size of at least 20
  // and callers never give fileSize below size.
  if (bodySize != fileSize - kReplayHeaderBytes) {
    return Fail(error, bodySize > fileSize - kReplayHeaderBytes ? "it is cut short"
                                                                : "it has bytes past its end");
  }
  return true;
}

bool ParseHeader(const uint8_t* data, size_t size, std::string* error) {
  uint32_t checksum = 0;
  // Here the bytes at hand are the whole file, so size is also fileSize.
  if (!ParseHeaderStart(data, size, size, &checksum, error)) return false;
  // The checksum covers the whole body, so damage anywhere is caught before any field is parsed.
  if (Crc32(data + kReplayHeaderBytes, size - kReplayHeaderBytes) != checksum) {
    return Fail(error, "its checksum does not match (the file is damaged)");
  }
  return true;
}

bool ParseSummary(ByteReader& in, Replay* out, std::string* error) {
  if (!ReadText(in, &out->build) || !ReadText(in, &out->recordedAt)) {
    return Fail(error, "it is cut short");
  }
  // A build or date that a message names must not span lines or send codes to a
  // terminal.
  if (!IsPlainText(out->build) || !IsPlainText(out->recordedAt)) {
    return Fail(error, "its build or date is not plain text");
  }
  // The four reads are followed by a single failed() check before any value is tested.
  out->stage = static_cast<int32_t>(in.U8());
  out->players = static_cast<int32_t>(in.U8());
  uint32_t ending = in.U8();
  out->frames = in.U32();
  if (in.failed()) return Fail(error, "it is cut short");
  if (out->stage != 0 && out->stage != kExtraStage) {
    return Fail(error, "it names no stage of this game");
  }
  if (out->players != 1 && out->players != 2) return Fail(error, "its player count is not 1 or 2");
  if (ending >= static_cast<uint32_t>(ReplayEnding::kEndingCount)) {
    return Fail(error, "its ending is unknown");
  }
  out->ending = static_cast<ReplayEnding>(ending);
  // Zero frames is refused, and so is anything beyond the 432000 frames a recording can hold.
  if (out->frames < 1 || out->frames > kReplayMaxFrames) {
    return Fail(error, "its length in frames is out of range");
  }
  return true;
}

bool ParseHashes(ByteReader& in, Replay* out, std::string* error) {
  uint32_t count = in.U32();
  if (in.failed()) return Fail(error, "it is cut short");
  // 150 frames need 150 / 60 + 1 = 3 hashes.
  if (count != out->frames / kReplayHashEvery + 1) {
    return Fail(error, "its world hashes do not match its length");
  }
  // Dividing the remaining bytes by 8 tests count against the buffer without a multiplication that
  // could overflow, before resize allocates anything.
  if (in.remaining() / 8 < count) return Fail(error, "it is cut short");
  out->hashes.resize(count);
  for (uint64_t& hash : out->hashes) hash = in.U64();
  return true;
}

}  // namespace

const char* ReplayEndingName(ReplayEnding ending) {
  size_t index = static_cast<size_t>(ending);
  // A value outside the table, such as one cast from a bad byte, gives "unknown".
  return index < std::size(kEndingNames) ? kEndingNames[index] : "unknown";
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  // Built on the first call and reused after.
  static const std::array<uint32_t, 256> kTable = MakeCrcTable();
  // All bits set at the start and inverted at the end, as standard CRC-32 requires.
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) c = kTable[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::vector<uint8_t> SerializeReplay(const Replay& r) {
  // Room for the header is left at the front and filled last, because the header holds the body's
  // size and checksum.
  std::vector<uint8_t> file(kReplayHeaderBytes + BodyCapacity(r));
  ByteWriter body(file.data() + kReplayHeaderBytes, file.size() - kReplayHeaderBytes);
  WriteText(body, r.build);
  WriteText(body, r.recordedAt);
  body.U8(static_cast<uint32_t>(r.stage));
  body.U8(static_cast<uint32_t>(r.players));
  body.U8(static_cast<uint32_t>(r.ending));
  body.U32(static_cast<uint32_t>(r.frames));
  for (const std::vector<uint8_t>* block : {&r.runStart, &r.input}) {
    body.U32(static_cast<uint32_t>(block->size()));
    body.Bytes(block->data(), block->size());
  }
  body.U32(static_cast<uint32_t>(r.hashes.size()));
  for (uint64_t hash : r.hashes) body.U64(hash);
  // Trims the upper-bound capacity to the bytes actually written.
  file.resize(kReplayHeaderBytes + body.size());

  ByteWriter header(file.data(), kReplayHeaderBytes);
  header.Bytes(kMagic, sizeof kMagic);
  header.U32(kReplayVersion);
  header.U32(static_cast<uint32_t>(body.size()));
  header.U32(Crc32(file.data() + kReplayHeaderBytes, body.size()));
  return file;
}

bool ParseReplaySummary(const uint8_t* data, size_t size, uint64_t fileSize, Replay* out,
                        std::string* error) {
  // More bytes than the file holds cannot be its start.
  if (size > fileSize) return Fail(error, "it is longer than its file");
  uint32_t checksum = 0;
  if (!ParseHeaderStart(data, size, fileSize, &checksum, error)) return false;
  // ParseHeaderStart has succeeded, so size is at least the header's 20 bytes; no checksum is
  // tested, since that needs the whole body.
  ByteReader in(data + kReplayHeaderBytes, size - kReplayHeaderBytes);
  return ParseSummary(in, out, error);
}

bool ParseReplay(const uint8_t* data, size_t size, Replay* out, std::string* error) {
  if (!ParseHeader(data, size, error)) return false;
  ByteReader in(data + kReplayHeaderBytes, size - kReplayHeaderBytes);
  if (!ParseSummary(in, out, error)) return false;
  if (!ReadBlock(in, &out->runStart) || !ReadBlock(in, &out->input)) {
    return Fail(error, "it is cut short");
  }
  if (!ParseHashes(in, out, error)) return false;
  // Nothing may follow the hashes.
  if (in.remaining() != 0) return Fail(error, "it has bytes past its end");
  const char* why = nullptr;
  // The input stream is checked against the frame count, and the starting values are checked last.
  if (!InputDecoder::Check(out->input.data(), out->input.size(), out->frames, &why)) {
    return Fail(error, why);
  }
  return CheckRunStart(out->runStart.data(), out->runStart.size(), error);
}
