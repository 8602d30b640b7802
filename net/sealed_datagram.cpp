#include "net/sealed_datagram.h"

#include <sodium.h>

#include <cstring>

#include "world/byte_codec.h"

namespace {

constexpr size_t kJoinPadding = kJoinBytes - 1 - 2 - kNonceBytes - kTagBytes;

void Tag(const uint8_t* key, const uint8_t* data, size_t size, uint8_t tag[kTagBytes]) {
  crypto_generichash(tag, kTagBytes, data, size, key, kKeyBytes);
}

// The DATA tag covers the direction byte before the datagram's own bytes.
void DataTag(const SessionKey& key, Direction from, const uint8_t* data, size_t size,
             uint8_t tag[kTagBytes]) {
  crypto_generichash_state state;
  crypto_generichash_init(&state, key.bytes, kKeyBytes, kTagBytes);
  const uint8_t direction = static_cast<uint8_t>(from);
  crypto_generichash_update(&state, &direction, 1);
  crypto_generichash_update(&state, data, size);
  crypto_generichash_final(&state, tag, kTagBytes);
}

// Whether the last kTagBytes of the datagram are its tag, compared in constant time.
bool TagHolds(const uint8_t tag[kTagBytes], const uint8_t* data, size_t size) {
  return crypto_verify_16(tag, data + size - kTagBytes) == 0;
}

SealError CheckKeyed(const CodeKey& key, DatagramKind kind, size_t expected, const uint8_t* data,
                     size_t size) {
  if (size != expected) return SealError::kSize;
  if (data[0] != static_cast<uint8_t>(kind)) return SealError::kKind;
  uint8_t tag[kTagBytes];
  Tag(key.bytes, data, size - kTagBytes, tag);
  return TagHolds(tag, data, size) ? SealError::kNone : SealError::kTag;
}

size_t FinishKeyed(const CodeKey& key, ByteWriter& w, uint8_t* out) {
  uint8_t tag[kTagBytes];
  Tag(key.bytes, out, w.size(), tag);
  w.Bytes(tag, kTagBytes);
  return w.full() ? 0 : w.size();
}

bool FlagsHold(const DataDatagram& d) {
  const uint8_t known = kCarriesReliable | kCarriesUnreliable | kCarriesGoodbye;
  const bool reliable = (d.flags & kCarriesReliable) != 0;
  const bool unreliable = (d.flags & kCarriesUnreliable) != 0;
  const bool goodbye = (d.flags & kCarriesGoodbye) != 0;
  // One message at most; a goodbye carries none; a message is never empty.
  return (d.flags & ~known) == 0 && !(reliable && unreliable) &&
         !(goodbye && (reliable || unreliable)) &&
         (reliable || unreliable) == (d.messageSize > 0) && d.messageSize <= kMaxMessageBytes;
}

}  // namespace

size_t WriteJoin(const CodeKey& key, const JoinDatagram& join, uint8_t* out) {
  ByteWriter w(out, kMaxSealedBytes);
  w.U8(static_cast<uint8_t>(DatagramKind::kJoin));
  w.U16(join.version);
  w.Bytes(join.joinerNonce, kNonceBytes);
  const uint8_t zeros[kJoinPadding] = {};
  w.Bytes(zeros, kJoinPadding);
  return FinishKeyed(key, w, out);
}

size_t WriteWelcome(const CodeKey& key, const WelcomeDatagram& welcome, uint8_t* out) {
  ByteWriter w(out, kMaxSealedBytes);
  w.U8(static_cast<uint8_t>(DatagramKind::kWelcome));
  w.Bytes(welcome.joinerNonce, kNonceBytes);
  w.Bytes(welcome.hostNonce, kNonceBytes);
  return FinishKeyed(key, w, out);
}

size_t WriteNotice(const CodeKey& key, const NoticeDatagram& notice, uint8_t* out) {
  ByteWriter w(out, kMaxSealedBytes);
  w.U8(static_cast<uint8_t>(DatagramKind::kNotice));
  w.Bytes(notice.joinerNonce, kNonceBytes);
  w.U8(static_cast<uint8_t>(notice.reason));
  w.U16(notice.version);
  return FinishKeyed(key, w, out);
}

size_t WriteData(const SessionKey& key, Direction from, const DataDatagram& data, uint8_t* out) {
  if (!FlagsHold(data)) return 0;
  ByteWriter w(out, kMaxSealedBytes);
  w.U8(static_cast<uint8_t>(DatagramKind::kData));
  w.U64(data.sequence);
  w.U32(data.ack);
  w.U8(data.flags);
  if (data.flags & kCarriesReliable) w.U32(data.reliableSequence);
  w.Bytes(data.message, data.messageSize);
  if (w.full()) return 0;
  uint8_t tag[kTagBytes];
  DataTag(key, from, out, w.size(), tag);
  w.Bytes(tag, kTagBytes);
  return w.full() ? 0 : w.size();
}

SealError ReadJoin(const CodeKey& key, const uint8_t* data, size_t size, JoinDatagram* out) {
  const SealError error = CheckKeyed(key, DatagramKind::kJoin, kJoinBytes, data, size);
  if (error != SealError::kNone) return error;
  ByteReader r(data + 1, size - 1 - kTagBytes);
  out->version = static_cast<uint16_t>(r.U16());
  std::memcpy(out->joinerNonce, r.Bytes(kNonceBytes), kNonceBytes);
  const uint8_t* padding = r.Bytes(kJoinPadding);
  for (size_t i = 0; i < kJoinPadding; ++i) {
    if (padding[i] != 0) return SealError::kMalformed;
  }
  return SealError::kNone;
}

SealError ReadWelcome(const CodeKey& key, const uint8_t* data, size_t size,
                      WelcomeDatagram* out) {
  const SealError error = CheckKeyed(key, DatagramKind::kWelcome, kWelcomeBytes, data, size);
  if (error != SealError::kNone) return error;
  std::memcpy(out->joinerNonce, data + 1, kNonceBytes);
  std::memcpy(out->hostNonce, data + 1 + kNonceBytes, kNonceBytes);
  return SealError::kNone;
}

SealError ReadNotice(const CodeKey& key, const uint8_t* data, size_t size, NoticeDatagram* out) {
  const SealError error = CheckKeyed(key, DatagramKind::kNotice, kNoticeBytes, data, size);
  if (error != SealError::kNone) return error;
  ByteReader r(data + 1, size - 1 - kTagBytes);
  std::memcpy(out->joinerNonce, r.Bytes(kNonceBytes), kNonceBytes);
  const uint32_t reason = r.U8();
  out->version = static_cast<uint16_t>(r.U16());
  if (reason != static_cast<uint32_t>(NoticeReason::kBusy) &&
      reason != static_cast<uint32_t>(NoticeReason::kVersion)) {
    return SealError::kMalformed;
  }
  out->reason = static_cast<NoticeReason>(reason);
  return SealError::kNone;
}

SealError ReadData(const SessionKey& key, Direction from, const uint8_t* data, size_t size,
                   DataDatagram* out) {
  // The shortest: no message and no reliable sequence.
  if (size < kDataOverhead - 4 || size > kMaxSealedBytes) return SealError::kSize;
  if (data[0] != static_cast<uint8_t>(DatagramKind::kData)) return SealError::kKind;
  uint8_t tag[kTagBytes];
  DataTag(key, from, data, size - kTagBytes, tag);
  if (!TagHolds(tag, data, size)) return SealError::kTag;
  ByteReader r(data + 1, size - 1 - kTagBytes);
  out->sequence = r.U64();
  out->ack = r.U32();
  out->flags = static_cast<uint8_t>(r.U8());
  out->reliableSequence = (out->flags & kCarriesReliable) ? r.U32() : 0;
  if (r.failed() || r.remaining() > kMaxMessageBytes) return SealError::kMalformed;
  out->messageSize = static_cast<uint16_t>(r.remaining());
  std::memcpy(out->message, r.Bytes(out->messageSize), out->messageSize);
  if (out->sequence == 0 || !FlagsHold(*out)) return SealError::kMalformed;
  return SealError::kNone;
}

bool SequenceIsNew(const SequenceWindow& window, uint64_t sequence) {
  if (sequence == 0) return false;
  if (sequence > window.newest) return true;
  const uint64_t back = window.newest - sequence;
  return back < 64 && (window.seen >> back & 1) == 0;
}

void MarkSequence(SequenceWindow& window, uint64_t sequence) {
  if (sequence > window.newest) {
    const uint64_t ahead = sequence - window.newest;
    window.seen = ahead >= 64 ? 0 : window.seen << ahead;
    window.seen |= 1;
    window.newest = sequence;
  } else {
    window.seen |= uint64_t{1} << (window.newest - sequence);
  }
}
