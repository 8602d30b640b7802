// The datagrams of an online session on the wire. Every one is sealed: it ends
// in a 16-byte tag (BLAKE2b keyed MAC) that only a holder of the join code can
// make, so a stranger's datagram is known as such before any of it is used.
// Numbers are little-endian. The first byte names the kind:
//
//   JOIN     joiner -> host, keyed with the code key (64 bytes)
//            'J', version u16, joiner nonce [16], zeros [29], tag
//   WELCOME  host -> joiner, the answer to a JOIN whose tag holds (49 bytes)
//            'W', joiner nonce [16], host nonce [16], tag
//   NOTICE   host -> joiner, a JOIN with the right code that cannot be taken (36 bytes)
//            'N', joiner nonce [16], reason u8, host's version u16, tag
//   DATA     either way once welcomed, keyed with the session key over the
//            direction byte and everything before the tag
//            'D', sequence u64, ack u32, flags u8, [reliable sequence u32],
//            message [the rest], tag
//
// No answer is larger than the JOIN it answers, so a forged sender address
// cannot turn the host into an amplifier. The readers are pure functions over a
// bounded buffer; they check the size and the tag before anything else.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/code_key.h"
#include "net/packet.h"

constexpr size_t kTagBytes = 16;
constexpr size_t kJoinBytes = 64;
constexpr size_t kWelcomeBytes = 1 + 2 * kNonceBytes + kTagBytes;
constexpr size_t kNoticeBytes = 1 + kNonceBytes + 1 + 2 + kTagBytes;
// A DATA datagram's bytes besides its message.
constexpr size_t kDataOverhead = 1 + 8 + 4 + 1 + 4 + kTagBytes;
// The largest message a DATA datagram carries: one packet of net/packet.h.
constexpr size_t kMaxMessageBytes = kMaxPacketBytes;
constexpr size_t kMaxSealedBytes = kDataOverhead + kMaxMessageBytes;
static_assert(kWelcomeBytes <= kJoinBytes && kNoticeBytes <= kJoinBytes);

enum class DatagramKind : uint8_t {
  kJoin = 'J',
  kWelcome = 'W',
  kNotice = 'N',
  kData = 'D',
};

// Why a JOIN with the right code is not taken.
enum class NoticeReason : uint8_t {
  kBusy = 1,     // the host already has its partner
  kVersion = 2,  // the host speaks another protocol version
};

// Who sent a DATA datagram: part of what its tag covers, so that a datagram
// sent back to its sender is no good there.
enum class Direction : uint8_t {
  kFromHost = 0,
  kFromJoiner = 1,
};

// Why a datagram is dropped. Only kMalformed is a datagram the partner
// really sent (its tag holds); the others prove nothing about anyone.
enum class SealError {
  kNone,
  kSize,       // not a size this kind has
  kKind,       // an unknown first byte
  kTag,        // the tag does not hold
  kMalformed,  // sealed, but its fields are not ours
};

struct JoinDatagram {
  uint16_t version = kNetProtocolVersion;
  uint8_t joinerNonce[kNonceBytes] = {};
};
struct WelcomeDatagram {
  uint8_t joinerNonce[kNonceBytes] = {};
  uint8_t hostNonce[kNonceBytes] = {};
};
struct NoticeDatagram {
  uint8_t joinerNonce[kNonceBytes] = {};
  NoticeReason reason = NoticeReason::kBusy;
  uint16_t version = kNetProtocolVersion;
};

// DATA flags.
constexpr uint8_t kCarriesReliable = 1;    // a message that is resent until acknowledged
constexpr uint8_t kCarriesUnreliable = 2;  // a message sent once
constexpr uint8_t kCarriesGoodbye = 4;     // the sender has left the session

struct DataDatagram {
  uint64_t sequence = 0;          // 1, 2, ... per direction
  uint32_t ack = 0;               // reliable messages the sender has received, in order
  uint8_t flags = 0;
  uint32_t reliableSequence = 0;  // with kCarriesReliable: 0, 1, ...
  uint16_t messageSize = 0;       // at most kMaxMessageBytes
  uint8_t message[kMaxMessageBytes] = {};
};

// Writers return the size written into out (kMaxSealedBytes), 0 for fields out of range.
size_t WriteJoin(const CodeKey& key, const JoinDatagram& join, uint8_t* out);
size_t WriteWelcome(const CodeKey& key, const WelcomeDatagram& welcome, uint8_t* out);
size_t WriteNotice(const CodeKey& key, const NoticeDatagram& notice, uint8_t* out);
size_t WriteData(const SessionKey& key, Direction from, const DataDatagram& data, uint8_t* out);

// A JOIN of any version whose tag holds reads; the caller compares the version.
SealError ReadJoin(const CodeKey& key, const uint8_t* data, size_t size, JoinDatagram* out);
SealError ReadWelcome(const CodeKey& key, const uint8_t* data, size_t size,
                      WelcomeDatagram* out);
SealError ReadNotice(const CodeKey& key, const uint8_t* data, size_t size, NoticeDatagram* out);
SealError ReadData(const SessionKey& key, Direction from, const uint8_t* data, size_t size,
                   DataDatagram* out);

// The receiver's window over DATA sequences (WireGuard's rule): the newest
// sequence seen and which of the 64 before it were; older ones and repeats are
// refused. Only datagrams whose tag holds are marked.
struct SequenceWindow {
  uint64_t newest = 0;  // 0: none yet
  uint64_t seen = 0;    // bit i: newest - i was seen
};
bool SequenceIsNew(const SequenceWindow& window, uint64_t sequence);
void MarkSequence(SequenceWindow& window, uint64_t sequence);
