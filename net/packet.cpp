// Packet writing and reading, field by field in the order of net/packet.h.
#include "net/packet.h"

#include "world/byte_codec.h"

namespace {

constexpr uint8_t kMagic[2] = {'V', 'N'};

// The largest packet: header and a full input run.
static_assert(kPacketHeaderBytes + 4 + 4 + 1 + 4 * kMaxInputsPerPacket <= kMaxPacketBytes);
static_assert(kPacketHeaderBytes + 2 + kMaxBuildBytes + 8 + 8 + 2 + 4 + 4 + 2 * kActionCount <=
              kMaxPacketBytes);

void WriteHello(ByteWriter& w, const Hello& h) {
  w.U8(h.role);
  w.U8(h.buildLength);
  for (int i = 0; i < h.buildLength; ++i) w.U8(static_cast<uint8_t>(h.build[i]));
  w.U64(h.dataChecksum);
  w.U64(h.randomState);
  w.U8(h.stage);
  w.U8(h.practice);
  w.U16(h.seVolume);
  w.U16(h.bgmVolume);
  w.U8(h.extraUnlocked);
  for (uint8_t flag : h.endingFlags) w.U8(flag);
  for (uint16_t button : h.buttonMap) w.U16(button);
}

bool HelloInRange(const Hello& h) {
  bool ok = h.role <= kRoleJoiner && h.buildLength <= kMaxBuildBytes &&
            (h.stage == 0 || h.stage == kExtraStage) &&
            h.practice <= kPracticeBoss && h.seVolume <= kMaxVolumeLevel && h.bgmVolume <= kMaxVolumeLevel &&
            h.extraUnlocked <= 1;
  for (uint8_t flag : h.endingFlags) ok = ok && flag <= 1;
  for (uint16_t button : h.buttonMap) ok = ok && button <= kMaxFieldValue;
  return ok;
}

bool ReadHello(ByteReader& r, Hello* h) {
  h->role = static_cast<NetRole>(r.U8());
  h->buildLength = static_cast<uint8_t>(r.U8());
  if (h->buildLength > kMaxBuildBytes) return false;
  for (int i = 0; i < h->buildLength; ++i) h->build[i] = static_cast<char>(r.U8());
  h->dataChecksum = r.U64();
  h->randomState = r.U64();
  h->stage = static_cast<uint8_t>(r.U8());
  h->practice = static_cast<uint8_t>(r.U8());
  h->seVolume = static_cast<uint16_t>(r.U16());
  h->bgmVolume = static_cast<uint16_t>(r.U16());
  h->extraUnlocked = static_cast<uint8_t>(r.U8());
  for (uint8_t& flag : h->endingFlags) flag = static_cast<uint8_t>(r.U8());
  for (uint16_t& button : h->buttonMap) button = static_cast<uint16_t>(r.U16());
  return !r.failed() && HelloInRange(*h);
}

bool InputRunInRange(const InputRun& in) {
  return in.count >= 1 && in.count <= kMaxInputsPerPacket && in.first >= 0 &&
         in.first <= kMaxSessionFrame && in.ack >= -1 && in.ack <= kMaxSessionFrame;
}

bool ReadInputRun(ByteReader& r, InputRun* in) {
  in->ack = r.I32();
  in->first = r.I32();
  in->count = static_cast<uint8_t>(r.U8());
  if (r.failed() || !InputRunInRange(*in)) return false;
  for (int i = 0; i < in->count; ++i) {
    in->inputs[i].keys = static_cast<uint16_t>(r.U16());
    in->inputs[i].pad = static_cast<uint16_t>(r.U16());
    // Only the bits of the actions mean anything; others are refused, not kept.
    if (in->inputs[i].keys >> kActionCount != 0) return false;
  }
  return !r.failed();
}

bool ReadBody(ByteReader& r, Packet* p) {
  switch (p->kind) {
    case PacketKind::kHello:
      return ReadHello(r, &p->hello);
    case PacketKind::kRefuse: {
      uint32_t reason = r.U8();
      p->refuse = static_cast<RefuseReason>(reason);
      return !r.failed() && reason >= 1 &&
             reason < static_cast<uint32_t>(RefuseReason::kReasonCount);
    }
    case PacketKind::kStart:
      p->start.delay = static_cast<uint8_t>(r.U8());
      p->start.roundTripMs = static_cast<uint16_t>(r.U16());
      return !r.failed() && p->start.delay >= kMinInputDelay && p->start.delay <= kMaxInputDelay;
    case PacketKind::kInput:
      return ReadInputRun(r, &p->input);
    case PacketKind::kHash:
      p->hashFrame = r.I32();
      p->hash = r.U64();
      return !r.failed() && p->hashFrame >= 0 && p->hashFrame <= kMaxSessionFrame;
    case PacketKind::kPing:
    case PacketKind::kPong:
      p->stamp = r.U32();
      return !r.failed();
  }
  return false;
}

}  // namespace

const char* PacketErrorText(PacketError error) {
  switch (error) {
    case PacketError::kNone:
      return "no error";
    case PacketError::kTooShort:
      return "shorter than its header";
    case PacketError::kTooLong:
      return "longer than any packet";
    case PacketError::kMagic:
      return "not a packet of this game";
    case PacketError::kVersion:
      return "another protocol version";
    case PacketError::kKind:
      return "an unknown kind of packet";
    case PacketError::kBadField:
      return "a field cut short or out of range";
    case PacketError::kTrailing:
      return "bytes after its last field";
  }
  return "unknown error";
}

const char* RefuseReasonText(RefuseReason reason) {
  switch (reason) {
    case RefuseReason::kVersion:
      return "the two games speak different protocol versions";
    case RefuseReason::kBuild:
      return "the two games are different builds";
    case RefuseReason::kData:
      return "the two games have different game data";
    case RefuseReason::kRole:
      return "both games host, or both join";
    case RefuseReason::kReasonCount:
      break;
  }
  return "refused";
}

size_t WritePacket(const Packet& p, uint8_t* out) {
  ByteWriter w(out, kMaxPacketBytes);
  w.U8(kMagic[0]);
  w.U8(kMagic[1]);
  w.U16(kNetProtocolVersion);
  w.U8(static_cast<uint32_t>(p.kind));
  w.U32(p.sequence);
  switch (p.kind) {
    case PacketKind::kHello:
      if (!HelloInRange(p.hello)) return 0;
      WriteHello(w, p.hello);
      break;
    case PacketKind::kRefuse:
      w.U8(static_cast<uint32_t>(p.refuse));
      break;
    case PacketKind::kStart:
      if (p.start.delay < kMinInputDelay || p.start.delay > kMaxInputDelay) return 0;
      w.U8(p.start.delay);
      w.U16(p.start.roundTripMs);
      break;
    case PacketKind::kInput:
      if (!InputRunInRange(p.input)) return 0;
      w.I32(p.input.ack);
      w.I32(p.input.first);
      w.U8(p.input.count);
      for (int i = 0; i < p.input.count; ++i) {
        w.U16(p.input.inputs[i].keys);
        w.U16(p.input.inputs[i].pad);
      }
      break;
    case PacketKind::kHash:
      w.I32(p.hashFrame);
      w.U64(p.hash);
      break;
    case PacketKind::kPing:
    case PacketKind::kPong:
      w.U32(p.stamp);
      break;
    default:
      return 0;
  }
  // Every packet fits (see the static_asserts); one that did not is refused, not cut.
  return w.full() ? 0 : w.size();
}

PacketError ReadPacket(const uint8_t* data, size_t size, Packet* out, uint16_t* version) {
  if (size > kMaxPacketBytes) return PacketError::kTooLong;
  if (size < kPacketHeaderBytes) return PacketError::kTooShort;
  ByteReader r(data, size);
  if (r.U8() != kMagic[0] || r.U8() != kMagic[1]) return PacketError::kMagic;
  uint16_t spoken = static_cast<uint16_t>(r.U16());
  if (version != nullptr) *version = spoken;
  if (spoken != kNetProtocolVersion) return PacketError::kVersion;
  uint32_t kind = r.U8();
  if (kind < static_cast<uint32_t>(PacketKind::kHello) ||
      kind > static_cast<uint32_t>(PacketKind::kPong)) {
    return PacketError::kKind;
  }
  *out = Packet{};
  out->kind = static_cast<PacketKind>(kind);
  out->sequence = r.U32();
  if (!ReadBody(r, out)) return PacketError::kBadField;
  if (r.remaining() != 0) return PacketError::kTrailing;
  return PacketError::kNone;
}
